// Every form of the window walked with the Tab key, as a keyboard user and a screen reader
// walk it: every stop named and in sight, every control in sight reached, and the rows of the
// remote, the compact row and the ribbon taken in the order the eye reads them.
#include "app/Composition.h"
#include "panes/VoletGuide.h"
#include "platform/reel/SurfaceVideo.h"
#include "shell/PanneauOptions.h"
#include "support/BancApplication.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
QString nomDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What a keyboard user works: buttons, sliders, lists, check boxes, lists to pick from, text
// boxes and tab rows; not the parts of one (a list's scroll bar, a date's text box).
bool estControle(const QWidget* w)
{
    const bool genre = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractItemView*>(w)
                       || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
                       || qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
                       || qobject_cast<const QPlainTextEdit*>(w)
                       || (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
    if (!genre || w->isWindow())
        return false;
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (qobject_cast<const QComboBox*>(a) || qobject_cast<const QAbstractSpinBox*>(a)
            || qobject_cast<const QTabBar*>(a) || qobject_cast<const QAbstractItemView*>(a))
            return false;
    return true;
}

// The name a screen reader says. A list to pick from says its value as its name under X11:
// the label it is tied to names it.
QString nomLu(const QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    if (!i)
        return {};
    QString nom = i->text(QAccessible::Name);
    if (qobject_cast<const QComboBox*>(w)) {
        const auto etiquettes = i->relations(QAccessible::Label);
        for (const auto& [etiquette, relation] : etiquettes)
            if (etiquette && !etiquette->text(QAccessible::Name).isEmpty())
                nom = etiquette->text(QAccessible::Name);
    }
    return nom;
}

// A name says something: words or a number, without blanks around; a lone sign ("◀", "■",
// "X", "?") says nothing.
bool nomParle(const QString& nom)
{
    if (nom.isEmpty() || nom.trimmed() != nom)
        return false;
    if (nom.size() == 1 && !nom[0].isDigit())
        return false;
    return std::any_of(nom.begin(), nom.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool invisiblePourLecteur(const QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
    return !i || i->state().invisible;
}

// Shown, inside the window and the one drawn at its centre. Inside a scrolling page, its
// page in sight is enough: the page scrolls to the control that takes the focus.
bool enVue(const QWidget& f, const QWidget* w)
{
    if (!w->isVisible() || w->window() != &f)
        return false;
    for (const QWidget* a = w->parentWidget(); a && a != &f; a = a->parentWidget())
        if (auto* zone = qobject_cast<const QScrollArea*>(a); zone && zone->widget()->isAncestorOf(w))
            return enVue(f, zone->viewport());
    const QPoint centre = w->mapTo(&f, w->rect().center());
    const QWidget* dessus = f.childAt(centre);
    return f.rect().contains(centre) && dessus && (dessus == w || w->isAncestorOf(dessus));
}

// Tab reaches a group of options through its ticked one; the arrows go from one to the next.
bool groupeAtteint(const QWidget* w, const std::vector<QWidget*>& arrets)
{
    auto* option = qobject_cast<const QRadioButton*>(w);
    return option && option->group() && std::any_of(arrets.begin(), arrets.end(), [option](QWidget* a) {
               auto* autre = qobject_cast<QRadioButton*>(a);
               return autre && autre->group() == option->group();
           });
}

// The next stop lies on the row of the last and to its right, or below it: its middle is level
// with the last one, or lower than the last one's foot (in the window's coordinates).
bool suitLaLecture(const QWidget& f, const QWidget* avant, const QWidget* apres)
{
    const QRect a(avant->mapTo(&f, QPoint()), avant->size()), b(apres->mapTo(&f, QPoint()), apres->size());
    const bool memeRangee = b.center().y() >= a.top() && b.center().y() <= a.bottom();
    return (memeRangee && b.left() > a.left()) || b.center().y() > a.bottom();
}

// In the live view's frame and on neither the compact row nor the ribbon: the video itself.
bool surLaVideo(const Fond& f, const QWidget* w)
{
    const auto dans = [w, &f](const char* nom) {
        const QWidget* c = f.findChild<QWidget*>(QString::fromUtf8(nom));
        return c && (c == w || c->isAncestorOf(w));
    };
    return dans("FondActiveX") && !dans("FondActiveX2") && !dans("SizeBar");
}

// The containers whose controls stand in rows.
const char* const kRangees[] = {"Télécommande", "FondActiveX2", "SizeBar"};

// Walks the Tab key from the window's first control round to it again; returns what is wrong.
QStringList parcourir(Fond& f, const QString& forme)
{
    QStringList fautes;
    const auto faute = [&](const QString& texte) { fautes << forme + ": " + texte; };
    if (!activer(f)) {
        faute("the window is not active");
        return fautes;
    }
    f.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&f, Qt::Key_Tab);
    std::vector<QWidget*> arrets;
    int surPlace = 0;
    for (int i = 0; i < 400; ++i) {
        QWidget* w = QApplication::focusWidget();
        if (!w || w == &f) {
            faute("Tab leaves the controls");
            break;
        }
        if (!arrets.empty() && arrets.back() == w) {
            // The only stop: the round is done. A date's parts take a Tab each.
            if (arrets.size() == 1 && !qobject_cast<QAbstractSpinBox*>(w))
                break;
            if (++surPlace > 5) {
                faute("Tab stays on " + nomDe(w));
                break;
            }
        } else {
            surPlace = 0;
            if (std::find(arrets.begin(), arrets.end(), w) != arrets.end()) {
                if (w != arrets.front())
                    faute("Tab goes round without " + nomDe(arrets.front()) + ", back to " + nomDe(w));
                break;
            }
            arrets.push_back(w);
            if (!enVue(f, w))
                faute("Tab stops on " + nomDe(w) + ", out of sight");
            if (invisiblePourLecteur(w))
                faute("Tab stops on " + nomDe(w) + ", invisible to a screen reader");
            if (surLaVideo(f, w))
                faute("Tab stops on the video: " + nomDe(w));
            if (!nomParle(nomLu(w)))
                faute("Tab stops on " + nomDe(w) + ", named \"" + nomLu(w) + "\"");
        }
        QTest::keyClick(w, Qt::Key_Tab);
    }

    for (QWidget* w : f.findChildren<QWidget*>()) {
        if (estControle(w) && !enVue(f, w) && !invisiblePourLecteur(w) && w->window() == &f)
            faute(nomDe(w) + " is out of sight, yet a screen reader lists it");
        if (!estControle(w) || !enVue(f, w))
            continue;
        if (!nomParle(nomLu(w)))
            faute(nomDe(w) + " is named \"" + nomLu(w) + "\"");
        if (w->isEnabled() && std::find(arrets.begin(), arrets.end(), w) == arrets.end() && !groupeAtteint(w, arrets))
            faute("Tab never reaches " + nomDe(w));
    }
    for (const char* nom : kRangees) {
        const QWidget* conteneur = f.findChild<QWidget*>(QString::fromUtf8(nom));
        const QWidget* avant = nullptr;
        for (QWidget* w : arrets) {
            if (!conteneur || !conteneur->isAncestorOf(w))
                continue;
            if (avant && !suitLaLecture(f, avant, w))
                faute("Tab goes from " + nomDe(avant) + " back to " + nomDe(w));
            avant = w;
        }
    }
    return fautes;
}

struct BancAccessibilite : BancApplication {
    BancAccessibilite()
    {
        installerVlc();
        ecrire("Kelmor.cfg", playlist({"TF1", "France 2", "France 3", "M6", "Arte"}));
        // The options' frames shown by their check boxes too.
        ecrire("Kelmor.ini",
               "CHA0=1\nCHA1=France 2\nFA01=M6\nFA03=TF1\nVENC=1\nAUTR=1\nAUTP=/usr/local/bin/convertir\n"
               "PROG=[A] 10/12/2026 20:00 - 21:00 > M6 (1)\n");
        EXPECT_TRUE(demarrer());
        dialogues.messages.clear();
        const QString racine = adresses.racineGuide();
        web.pages[racine + "index.php?canal=1&nb_jour=0"] =
            "<select name=\"nb_jour\"><option value=\"0\" selected>09/12/2026</option>"
            "<option value=\"6\">15/12/2026</option></select>";
        web.pages[racine + "index.php?canal=2&nb_jour=0"] =
            "<tr><td width=\"40\"><b>20:50</b></td><td><a href=\"javascript:popup_emission('1')\">Soir 3</a></td></tr>";
        QFile f(app->parties().session.DossierEnregistrement + "Kelmor 2026-12-09 20-50-00 M6.mp4");
        f.open(QIODevice::WriteOnly);
        fond->show();
    }
};
}  // namespace

TEST(Accessibilite, EveryFormIsWalkedByTabWithEveryStopNamedAndEveryControlReached)
{
    BancAccessibilite b;
    Fond& f = *b.fond;
    QStringList fautes;
    fautes << parcourir(f, "normal");
    f.etat().Fav_Click();
    fautes << parcourir(f, "favourites");
    f.etat().Fav_Click();

    bouton(f, "Afficher")->click();
    ASSERT_TRUE(b.attendreForme());
    // The embedded view's surface, where the real view puts it: the video's own window.
    SurfaceVideo surface(f.findChild<QWidget*>("FondActiveX"), {}, {});
    surface.show();
    const std::pair<OngletAfficher, const char*> onglets[] = {{OngletAfficher::Direct, "media, live"},
                                                              {OngletAfficher::Mosaique, "media, mosaic"},
                                                              {OngletAfficher::Videos, "media, videos"},
                                                              {OngletAfficher::Photos, "media, photos"}};
    for (const auto& [o, nom] : onglets) {
        b.app->parties().medias.AfficherOnglets_Click(o);
        fautes << parcourir(f, nom);
    }
    b.app->parties().medias.AfficherOnglets_Click(OngletAfficher::Direct);
    bouton(f, "Guider")->click();
    ASSERT_TRUE(b.attendreForme());
    for (int o = 1; o <= 3; ++o) {
        f.guide().choisirOnglet(o);
        fautes << parcourir(f, "guide " + QString::number(o));
    }
    bouton(f, "Diffuser")->click();
    ASSERT_TRUE(b.attendreForme());
    fautes << parcourir(f, "re-broadcast");
    bouton(f, "Diffuser")->click();
    ASSERT_TRUE(b.attendreForme());

    bouton(f, "Options")->click();
    auto* p = f.findChild<PanneauOptions*>("Fond2");
    ASSERT_NE(p, nullptr);
    for (int o = 1; o <= 8; ++o) {
        p->Onglets_Click(o);
        fautes << parcourir(f, "options " + QString::number(o));
    }
    p->Retour->click();

    bouton(f, "Mini")->click();
    ASSERT_TRUE(b.attendreForme());
    fautes << parcourir(f, "remote-control form");
    bouton(f, "Mini")->click();
    ASSERT_TRUE(b.attendreForme());

    bouton(f, "Afficher")->click();
    ASSERT_TRUE(b.attendreForme());
    f.appliqueur().Mini2_Click();
    ASSERT_TRUE(b.attendreForme());
    fautes << parcourir(f, "mini-screen");
    bouton(f, "SizeBar0")->click();
    fautes << parcourir(f, "mini-screen, ribbon open");
    f.appliqueur().SizeBarF_Click();
    ASSERT_TRUE(b.attendreForme());
    fautes << parcourir(f, "full screen");

    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}
