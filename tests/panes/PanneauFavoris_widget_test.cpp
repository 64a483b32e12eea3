/*
 * Tests the favourites pane: each slot shows the channel's PNG from the logo folder, or else its
 * caption. An empty slot shows a built-in picture. The pane also gives accessible names and tool
 * tips, and only a user's choice of group emits groupeChoisi. The fixture points the pane at a
 * temporary folder, and image() drops a plain-colour picture there under a channel's name.
 */
#include "panes/PanneauFavoris.h"

#include "core/ReglesFavoris.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// dossier is declared before panneau, so the pane is destroyed first and QTemporaryDir then
// removes the folder with its pictures.
class PanneauFavorisAvecLogos : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // Given with a trailing separator, as image() also writes under dossier.path() + "/".
        panneau.definirDossierLogos(dossier.path() + "/");
    }
    void image(const QString& fichier, QColor couleur)
    {
        // 62 × 48, the same size as the built-in empty-slot picture.
        QImage i(62, 48, QImage::Format_RGB32);
        i.fill(couleur);
        ASSERT_TRUE(i.save(dossier.path() + "/" + fichier, "PNG"));
    }
    QTemporaryDir dossier;
    PanneauFavoris panneau;
};
}  // namespace

TEST_F(PanneauFavorisAvecLogos, WithoutAPictureAFavouriteShowsItsNameAsCaption)
{
    panneau.AfficherLogoFavori("TF1", 2);
    EXPECT_EQ(panneau.legende(2), "TF1");
    EXPECT_FALSE(panneau.montreImage(2));
}

// Each call looks the slot up again, so showing M6 in the same slot drops TF1's picture for M6's
// caption.
TEST_F(PanneauFavorisAvecLogos, APictureInTheFolderReplacesTheCaption)
{
    image("TF1.png", Qt::blue);
    panneau.AfficherLogoFavori("TF1", 2);
    EXPECT_EQ(panneau.legende(2), "");
    EXPECT_TRUE(panneau.montreImage(2));
    panneau.AfficherLogoFavori("M6", 2);
    EXPECT_EQ(panneau.legende(2), "M6");
    EXPECT_FALSE(panneau.montreImage(2));
}

// A screen reader names a favourite by its channel whether it shows a picture or a caption
// (cut in two lines or not), an empty slot as such, and the group arrows by their tool tips.
TEST_F(PanneauFavorisAvecLogos, AScreenReaderNamesEachFavouriteByItsChannelAndTheArrowsByWhatTheyDo)
{
    image("TF1.png", Qt::blue);
    // The name a screen reader gets through Qt's accessibility interface.
    const auto nom = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    const std::pair<const char*, const char*> favoris[] = {
        {"TF1", "TF1"},
        {"Public Sénat - LCP Assemblée nationale", "Public Sénat - LCP Assemblée nationale"},
        {"", "Non attribué"},
    };
    for (const auto& [chaine, attendu] : favoris) {
        panneau.AfficherLogoFavori(QString::fromUtf8(chaine), 3);
        EXPECT_EQ(nom(panneau.Favori[3]), QString::fromUtf8(attendu)) << chaine;
    }
    EXPECT_EQ(nom(panneau.FavorisM), "Sélectionner le groupe de favoris précédent");
    EXPECT_EQ(nom(panneau.FavorisP), "Sélectionner le groupe de favoris suivant");
}

// "France 3 Alsace" uses the "France 3" caption, and uses "France 3.png" once that file exists.
TEST_F(PanneauFavorisAvecLogos, TheFrance3FamilyShowsTheFrance3PictureOrCaption)
{
    panneau.AfficherLogoFavori("France 3 Alsace", 4);
    EXPECT_EQ(panneau.legende(4), "France 3");
    image("France 3.png", Qt::darkBlue);
    panneau.AfficherLogoFavori("France 3 Alsace", 4);
    EXPECT_EQ(panneau.legende(4), "");
    EXPECT_TRUE(panneau.montreImage(4));
}

TEST_F(PanneauFavorisAvecLogos, AnEmptySlotShowsOurOwnPictureWithoutCaption)
{
    panneau.AfficherLogoFavori("", 7);
    EXPECT_EQ(panneau.legende(7), "");
    EXPECT_TRUE(panneau.montreImage(7));
    EXPECT_FALSE(ImageNonAttribue().isNull());
    EXPECT_EQ(ImageNonAttribue().size(), QSize(62, 48));
}

// A .png file that holds no image falls back to the caption.
TEST_F(PanneauFavorisAvecLogos, AFileThatIsNoPictureCountsAsNoPicture)
{
    QFile f(dossier.path() + "/M6.png");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une image");
    f.close();
    panneau.AfficherLogoFavori("M6", 1);
    EXPECT_EQ(panneau.legende(1), "M6");
    EXPECT_FALSE(panneau.montreImage(1));
}

TEST(PanneauFavoris, ButtonsCarryTheirNamesAndToolTips)
{
    PanneauFavoris p;
    EXPECT_EQ(p.objectName(), "Favoris");
    // Slot 0 has its own tool tip, and slots 1 to 8 share the other one.
    for (int i = 0; i <= 8; ++i) {
        QPushButton* b = p.findChild<QPushButton*>(QString("Favori(%1)").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->toolTip(), i == 0 ? "Regarder cette chaîne"
                                       : "Clic gauche pour afficher cette chaîne / Drag & drop droit pour déplacer ce favori");
    }
    EXPECT_EQ(p.findChild<QComboBox*>("FavorisListe")->toolTip(), "Sélectionner le groupe de favoris à afficher");
    EXPECT_EQ(p.findChild<QPushButton*>("FavorisP")->toolTip(), "Sélectionner le groupe de favoris suivant");
    EXPECT_EQ(p.findChild<QPushButton*>("FavorisM")->toolTip(), "Sélectionner le groupe de favoris précédent");
    // The label's object name is spelt with an accent, unlike the member FavorisNumero.
    EXPECT_NE(p.findChild<QLabel*>("FavorisNuméro"), nullptr);
}

// afficherGroupe sets the list and slots without emitting groupeChoisi. Slot 2 has no channel in
// the list given, so it has no caption. Changing the list's index afterwards emits once, with that
// index.
TEST(PanneauFavoris, ShowingAGroupTellsNothingBack)
{
    PanneauFavoris p;
    QSignalSpy choix(&p, &PanneauFavoris::groupeChoisi);
    p.definirGroupes({"a", "b", "c"});
    p.afficherGroupe(2, {"TF1"});
    EXPECT_EQ(p.FavorisListe->currentIndex(), 2);
    EXPECT_EQ(p.FavorisNumero->text(), "2");
    EXPECT_EQ(p.legende(1), "TF1");
    EXPECT_EQ(p.legende(2), "");
    EXPECT_EQ(choix.count(), 0);
    p.FavorisListe->setCurrentIndex(1);
    ASSERT_EQ(choix.count(), 1);
    EXPECT_EQ(choix[0][0].toInt(), 1);
}
