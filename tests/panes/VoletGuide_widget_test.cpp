/*
 * Widget tests for the guide pane's tabs: programming, TV guide and audience. BancVoletGuide
 * writes a three-channel playlist and starts the application with a web double that serves canned
 * pages and records every request. It registers a day list, one channel's schedule and an audience
 * feed. Tests switch tabs and channels, then check what was fetched, what the list shows and what
 * gets programmed and saved. Replies can be held back with differer and released with repondre, to
 * test the busy window.
 */
#include "panes/VoletGuide.h"
#include "panes/VoletProgrammation.h"
#include "support/BancApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QByteArray ligne(const char* heure, const char* id, const char* titre)
{
    // One schedule row: a bold start time and a link that calls popup_emission with the
    // programme's id; that id later forms the detail page's address.
    return QByteArray("<tr><td width=\"40\"><b>") + heure + "</b></td><td><a href=\"javascript:popup_emission('" + id +
           "')\">" + titre + "</a></td></tr>\n";
}

// The application on the doubles, the guide site serving channel 2's page for today.
struct BancVoletGuide : BancApplication {
    BancVoletGuide()
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"Télé Bleue", "Ciné Été", "Sans Guide"}));
        EXPECT_TRUE(demarrer());
        const QString racine = adresses.racineGuide();
        // The day-list page for canal=1 supplies the options the date combo is built from.
        web.pages[racine + "index.php?canal=1&nb_jour=0"] =
            "<select name=\"nb_jour\"><option value=\"0\" selected>09/12/2026</option>"
            "<option value=\"6\">15/12/2026</option></select>";
        // Three rows; the first title holds a break tag and the second an HTML entity, which the
        // list shows as " : " and as an accented letter.
        web.pages[racine + "index.php?canal=2&nb_jour=0"] =
            ligne("20:50", "4521", "Les Experts<br>Episode 12") + ligne("22:35", "4522", "Faites entrer l'accus&eacute;") +
            ligne("23:40", "4523", "Nuit");
        web.pages[adresses.racineAudience() + "audience15.xml"] =
            "<?xml version=\"1.0\"?><channel><name>Arts &amp; Co</name><market_share>12.5</market_share>"
            "<epg_title>Opéra</epg_title></channel>";
        // Clears the messages shown at start-up so each test sees only its own dialogues.
        dialogues.messages.clear();
    }
    QTabWidget* onglets() const { return fond->findChild<QTabWidget*>("GuiderOnglets"); }
    QListWidget* chaines() const { return fond->findChild<QListWidget*>("Chaînes"); }
    QListWidget* guideListe() const { return fond->findChild<QListWidget*>("GuideListe"); }
    QStringList rangees() const
    {
        QStringList l;
        // The texts of the guide list's rows, in order.
        for (int i = 0; i < guideListe()->count(); ++i)
            l << guideListe()->item(i)->text();
        return l;
    }
};
}  // namespace

TEST(VoletGuide, OpeningThePaneLandsOnTheScheduleTabWithoutFetching)
{
    BancVoletGuide b;
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    EXPECT_EQ(b.fond->guide().onglet(), 1);
    EXPECT_TRUE(b.fond->programmation().isVisible());
    // Opening the pane alone must not send any request.
    EXPECT_TRUE(b.web.demandes.isEmpty());
}

TEST(VoletGuide, AChannelChangeOnTheGuideTabFetchesTheDayListAndThePageOnOtherTabsNothing)
{
    BancVoletGuide b;
    b.chaines()->setCurrentRow(0);
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    b.onglets()->setCurrentIndex(1);  // "Guide TV", by the user
    // Switching to the guide tab sends two requests, and the selected first channel has no guide
    // of its own.
    EXPECT_EQ(b.web.demandes.size(), 2);
    EXPECT_EQ(b.rangees(), QStringList({"Le Guide TV ne propose pas cette chaîne."}));

    b.web.demandes.clear();
    b.chaines()->setCurrentRow(1);
    const QString racine = b.adresses.racineGuide();
    // A channel change on the guide tab fetches the day list first, then that channel's page.
    EXPECT_EQ(b.web.demandes, QStringList({racine + "index.php?canal=1&nb_jour=0", racine + "index.php?canal=2&nb_jour=0"}));
    EXPECT_EQ(b.rangees(), QStringList({"20:50 > Les Experts : Episode 12", "22:35 > Faites entrer l'accusé", "23:40 > Nuit"}));
    // The date combo holds eight entries, and the current one is shown with its weekday.
    EXPECT_EQ(b.fond->findChild<QComboBox*>("GuideDate")->count(), 8);
    EXPECT_EQ(b.fond->findChild<QComboBox*>("GuideDate")->currentText(), "09/12/2026 (mercredi)");
    EXPECT_TRUE(b.fond->isEnabled());

    b.onglets()->setCurrentIndex(0);
    b.web.demandes.clear();
    b.chaines()->setCurrentRow(2);
    // On the programming tab a channel change fetches nothing.
    EXPECT_TRUE(b.web.demandes.isEmpty());

    b.onglets()->setCurrentIndex(2);
    // Opening the audience tab fetches the feed once; later channel changes do not fetch it again.
    EXPECT_EQ(b.web.demandes, QStringList({b.adresses.racineAudience() + "audience15.xml"}));
    b.web.demandes.clear();
    b.chaines()->setCurrentRow(0);
    EXPECT_TRUE(b.web.demandes.isEmpty());
    // The encoded ampersand is decoded, and the programme title follows the channel name in
    // brackets.
    EXPECT_EQ(b.fond->findChild<QPlainTextEdit*>("Liste15_2")->toPlainText(), "Arts & Co  (Opéra)");
    EXPECT_EQ(b.fond->findChild<QLabel*>("AudienceNow")->text(), "(à 20:00:00)");
}

TEST(VoletGuide, ProgrammingARowAddsTheEntryOnTheGuidesChannelAndSavesIt)
{
    BancVoletGuide b;
    b.chaines()->setCurrentRow(1);
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    b.onglets()->setCurrentIndex(1);
    ASSERT_EQ(b.guideListe()->count(), 3);
    // 20:00 is before the first start: the first row is selected.
    EXPECT_EQ(b.guideListe()->currentRow(), 0);
    EXPECT_TRUE(bouton(*b.fond, "GuideRésumé")->isEnabled());
    bouton(*b.fond, "GuideRésumé")->click();
    // The detail page opened carries the id of the selected row, 4521.
    EXPECT_EQ(b.shell.ouverts, QStringList({b.adresses.racineGuide() + "detail.php?id_programme=4521"}));

    bouton(*b.fond, "GuideProg")->click();
    // Default margins: 5 minutes before, 15 after.
    const QString entree = "[A] 09/12/2026 20:45 - 22:50 > Ciné Été (1)";
    // Worked numbers: start 20:50 minus 5 gives 20:45; the end is the next row's start, 22:35,
    // plus 15, giving 22:50.
    EXPECT_EQ(b.app->parties().session.programmes.textes(), QStringList({entree}));
    // The entry is also saved as a PROG line in the ini file.
    EXPECT_TRUE(QString::fromUtf8(b.lire("Kelmor.ini")).contains("\nPROG=" + entree + "\n"));
    EXPECT_EQ(b.dialogues.textes(), QStringList({"L'enregistrement de cette émission a été programmé."}));

    // The last row has no known end.
    b.dialogues.messages.clear();
    // The last row has no following row, so there is no start to take as its end.
    b.guideListe()->setCurrentRow(2);
    bouton(*b.fond, "GuideProg")->click();
    EXPECT_EQ(b.dialogues.textes(), QStringList({"L'heure de fin de cette émission est inconnue.\n"
                                                 "L'enregistrement de cette émission n'a pas été\nprogrammé."}));
    EXPECT_EQ(b.app->parties().session.programmes.nombre(), 1);
}

TEST(VoletGuide, ADoubleClickOnARowNotYetSelectedProgrammesThatRow)
{
    BancVoletGuide b;
    b.fond->show();
    b.chaines()->setCurrentRow(1);
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    b.onglets()->setCurrentIndex(1);
    QListWidget* l = b.guideListe();
    ASSERT_EQ(l->count(), 3);
    ASSERT_EQ(l->currentRow(), 0);

    // What the mouse sends for a double-click: press, release, double-click, release.
    QWidget* vue = l->viewport();
    const QPoint ici = l->visualItemRect(l->item(1)).center();
    QTest::mousePress(vue, Qt::LeftButton, {}, ici);
    QTest::mouseRelease(vue, Qt::LeftButton, {}, ici);
    QTest::mouseDClick(vue, Qt::LeftButton, {}, ici);
    // The first press moves the selection to row 1, so the double-click programs it: 22:35 minus 5
    // gives 22:30, and 23:40 plus 15 gives 23:55.
    EXPECT_EQ(l->currentRow(), 1);
    EXPECT_EQ(b.app->parties().session.programmes.textes(), QStringList({"[A] 09/12/2026 22:30 - 23:55 > Ciné Été (1)"}));
    EXPECT_EQ(b.dialogues.textes(), QStringList({"L'enregistrement de cette émission a été programmé."}));
}

TEST(VoletGuide, AClickOnProgrammerWhileAPageIsOnItsWayIsDroppedNotReplayed)
{
    BancVoletGuide b;
    b.fond->show();
    b.chaines()->setCurrentRow(1);
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    b.onglets()->setCurrentIndex(1);
    ASSERT_EQ(b.guideListe()->currentRow(), 0);

    // The next day's page is slow to come.
    b.web.differer = true;
    auto* date = b.fond->findChild<QComboBox*>("GuideDate");
    // setCurrentIndex does not emit activated in Qt, so the test emits it to stand for the user's
    // choice.
    date->setCurrentIndex(2);
    emit date->activated(2);
    // While the reply is pending, the window is disabled and the Connecting notice shows.
    EXPECT_FALSE(b.fond->isEnabled());
    EXPECT_TRUE(b.fond->findChild<QWidget*>("Connecting")->isVisibleTo(b.fond.get()));
    // The click lands on a disabled window and must be dropped, not queued for later.
    QTest::mouseClick(bouton(*b.fond, "GuideProg"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Releases the held reply so the window can re-enable.
    ASSERT_TRUE(b.web.repondre());
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.fond->isEnabled());
    EXPECT_EQ(b.app->parties().session.programmes.nombre(), 0);
    EXPECT_TRUE(b.dialogues.messages.empty());
}

TEST(VoletGuide, TheConnectingNoticeIsDrawnReadableAndAnUnreachableGuideSaysSoInTheList)
{
    BancVoletGuide b;
    // With no pages registered, every request fails.
    b.web.pages.clear();
    b.fond->show();
    bouton(*b.fond, "Guider")->click();
    b.attendreForme();
    b.web.differer = true;
    b.onglets()->setCurrentIndex(1);
    auto* connexion = b.fond->findChild<QLabel*>("Connecting");
    ASSERT_NE(connexion, nullptr);
    ASSERT_TRUE(connexion->isVisible());
    // The notice is disabled along with the window, so its disabled palette decides how it looks.
    ASSERT_FALSE(connexion->isEnabled()) << "the window takes no input meanwhile";
    // Its text and background in the colours of an enabled label, not the disabled grey.
    const QPalette actif = QApplication::palette(connexion);
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::Window})
        EXPECT_EQ(connexion->palette().color(QPalette::Disabled, r), actif.color(QPalette::Active, r)) << int(r);
    const QImage image = connexion->grab().toImage();
    bool texteSombre = false;
    // Looks for any pixel with a grey level below 64, which shows dark text was drawn.
    for (int y = 0; y < image.height() && !texteSombre; ++y)
        for (int x = 0; x < image.width() && !texteSombre; ++x)
            texteSombre = qGray(image.pixel(x, y)) < 64;
    EXPECT_TRUE(texteSombre) << "the text is drawn dark on its background";

    ASSERT_TRUE(b.web.repondre());
    // The failure is reported both in a dialogue and as the guide list's only row.
    EXPECT_EQ(b.dialogues.textes(), QStringList({"Le Guide TV est inaccessible."}));
    EXPECT_EQ(b.rangees(), QStringList({"Le Guide TV est inaccessible."}));
}

// What a screen reader says of the guide pane's lists and fields: their tool tips where they
// show no caption, a noun for the lists; the frequency list is named by the label tied to it.
TEST(VoletGuide, ItsListsAndFieldsAreNamedForAScreenReader)
{
    VoletGuide g(new VoletProgrammation);
    const auto nom = [&g](const char* n) {
        return QAccessible::queryAccessibleInterface(g.findChild<QWidget*>(QString::fromUtf8(n)))
            ->text(QAccessible::Name);
    };
    const std::pair<const char*, const char*> noms[] = {
        {"ProgDate", "Date de début de l'enregistrement"},
        {"ProgDébut", "Heure de début de l'enregistrement"},
        {"ProgFin", "Heure de fin de l'enregistrement"},
        {"ProgOK", "Ajouter ce programme dans la liste"},
        {"ProgListe", "Enregistrements programmés"},
        {"GuideListe", "Programmes"},
        {"Liste15_0", "Rangs"},
        {"Liste15_1", "Parts d'audience"},
        {"Liste15_2", "Chaînes et programmes"},
    };
    for (const auto& [n, attendu] : noms)
        EXPECT_EQ(nom(n), QString::fromUtf8(attendu)) << n;
    const auto etiquettes =
        QAccessible::queryAccessibleInterface(g.findChild<QComboBox*>("ProgFréq"))->relations(QAccessible::Label);
    ASSERT_EQ(etiquettes.size(), 1);
    EXPECT_EQ(etiquettes.first().first->text(QAccessible::Name), "Fréquence de programmation de l'enregistrement :");
}
