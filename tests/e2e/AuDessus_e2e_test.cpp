// Always on top with the real libVLC under X: the window goes to the notification area and
// comes back, and the live view is still there, playing.
#include "panes/VoletAfficher.h"
#include "support/ControlesAfficher.h"
#include "shell/clsSysTray.h"
#include "support/BancApplication.h"
#include "support/BancReel.h"
#include "support/Ecran.h"
#include "support/Xdotool.h"

#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {
using AuDessusReel = BancReel;

QRect surGlobal(const QWidget& w)
{
    return {w.mapToGlobal(QPoint(0, 0)), w.size()};
}

// The view's own X window is in the view's widget and shown, and the picture moves in it.
::testing::AssertionResult videoVivante(VueIntegreeVlc& vue)
{
    QWidget* surface = vue.surface();
    if (!surface || !surface->windowHandle())
        return ::testing::AssertionFailure() << "no widget for the view";
    const EtatFenetreX e = etatFenetreX(vue.fenetreVideo());
    if (!e.existe || !e.affichee)
        return ::testing::AssertionFailure() << "the view's window is gone or hidden";
    if (e.parent != quint32(surface->windowHandle()->winId()))
        return ::testing::AssertionFailure() << "the view's window is not in its widget";
    QImage avant;
    const bool bouge = attendreQue(
        [&] {
            const QImage image = ecranSur(surGlobal(*surface));
            const bool autre = !avant.isNull() && nombreDeCouleurs(image) > 20 && ressemblance(image, avant) < 0.95;
            avant = image;
            return autre;
        },
        10000);
    if (!bouge)
        return ::testing::AssertionFailure() << "the picture does not move";
    return ::testing::AssertionSuccess();
}

// Minimised to the notification area (the window hidden), then brought back from it.
void allerRetourZoneNotification(Fond& fond)
{
    fond.hide();
    laisserTourner(300);
    fond.SysTray().DoLButtonDblClk();
}

quint32 idX(const Fond& fond)
{
    return quint32(fond.windowHandle()->winId());
}

bool etatsX(const Fond& fond, const QStringList& attendus)
{
    const QStringList e = etatsNetWm(idX(fond));
    return std::all_of(attendus.begin(), attendus.end(), [&e](const QString& a) { return e.contains(a); });
}

// Iconified from outside, as the window manager's minimise key does: the window goes to the
// notification area. Then, once the window manager has let it go (a person's click comes
// later than that), brought back by the icon's activation: the window manager's states are
// those expected.
::testing::AssertionResult allerRetourParGestionnaire(Fond& fond, const QStringList& attendus)
{
    if (!xdotool({"windowminimize", QString::number(idX(fond))}))
        return ::testing::AssertionFailure() << "xdotool could not ask for the window's iconic state";
    if (!attendreQue([&] { return !fond.isVisible() && fond.SysTray().visible(); }, 5000))
        return ::testing::AssertionFailure() << "the window did not go to the notification area";
    if (!attendreQue([&] { return retireeParGestionnaire(idX(fond)); }, 5000))
        return ::testing::AssertionFailure() << "the window manager kept the hidden window";
    fond.SysTray().recevoir(QSystemTrayIcon::Trigger);
    if (!QTest::qWaitForWindowExposed(&fond))
        return ::testing::AssertionFailure() << "the window did not come back: visible " << fond.isVisible()
                                             << ", states " << etatsNetWm(idX(fond)).join(' ').toStdString();
    if (!attendreQue([&] { return etatsX(fond, attendus); }, 3000))
        return ::testing::AssertionFailure() << "back as " << etatsNetWm(idX(fond)).join(' ').toStdString();
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST_F(AuDessusReel, AfterAlwaysOnTopTheWindowComesBackFromTheNotificationAreaWithItsLiveView)
{
    GestionnaireFenetres gestionnaire;
    ASSERT_TRUE(gestionnaire.demarre()) << "openbox is installed by scripts/install-deps";
    demarrer("");
    fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    app->Chaines_DblClick();
    const ControlesAfficher v(fond.afficher());
    ASSERT_TRUE(attendreQue([&] { return fond.forme().estOuvert(Volet::Afficher) && v.Waiting->isHidden(); }, 8000));
    ASSERT_TRUE(videoVivante(vue));
    const auto fenetre = [this] { return quint32(fond.windowHandle()->winId()); };

    bouton(fond, "TopR")->click();
    ASSERT_TRUE(fond.forme().AuDessus());
    EXPECT_TRUE(attendreQue([&] { return etatsNetWm(fenetre()).contains("_NET_WM_STATE_ABOVE"); }, 3000))
        << "the window manager was not told";
    allerRetourZoneNotification(fond);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    EXPECT_TRUE(videoVivante(vue));
    EXPECT_TRUE(attendreQue([&] { return etatsNetWm(fenetre()).contains("_NET_WM_STATE_ABOVE"); }, 3000))
        << "no longer on top once back";

    // And back to the normal stacking, through the notification area again.
    bouton(fond, "TopR")->click();
    EXPECT_TRUE(attendreQue([&] { return !etatsNetWm(fenetre()).contains("_NET_WM_STATE_ABOVE"); }, 3000));
    allerRetourZoneNotification(fond);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    EXPECT_TRUE(videoVivante(vue));
    laisserTourner(300);
    EXPECT_FALSE(etatsNetWm(fenetre()).contains("_NET_WM_STATE_ABOVE"));
    EXPECT_TRUE(dialogues.messages.empty());
    fond.hide();
}

TEST_F(AuDessusReel, FullScreenComesBackFromTheNotificationAreaFullScreenAndOnTop)
{
    GestionnaireFenetres gestionnaire;
    ASSERT_TRUE(gestionnaire.demarre()) << "openbox is installed by scripts/install-deps";
    demarrer("MTOP=1\n");
    fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    app->Chaines_DblClick();
    const ControlesAfficher v(fond.afficher());
    ASSERT_TRUE(attendreQue([&] { return fond.forme().estOuvert(Volet::Afficher) && v.Waiting->isHidden(); }, 8000));
    v.Full2->click();
    ASSERT_EQ(fond.forme().forme(), Forme::PleinEcran);
    ASSERT_TRUE(fond.forme().AuDessus());
    const auto fenetre = [this] { return quint32(fond.windowHandle()->winId()); };
    const auto plein = [&] {
        const QStringList e = etatsNetWm(fenetre());
        return e.contains("_NET_WM_STATE_FULLSCREEN") && e.contains("_NET_WM_STATE_ABOVE");
    };
    ASSERT_TRUE(attendreQue(plein, 3000)) << etatsNetWm(fenetre()).join(' ').toStdString();

    allerRetourZoneNotification(fond);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    EXPECT_TRUE(attendreQue(plein, 3000)) << "back as " << etatsNetWm(fenetre()).join(' ').toStdString();
    EXPECT_TRUE(attendreQue([&] { return geometrieX(fenetre()).size() == QSize(1280, 1024); }, 3000));
    EXPECT_TRUE(videoVivante(vue));

    // And out of full screen as before.
    v.Full2->click();
    EXPECT_TRUE(attendreQue([&] { return !etatsNetWm(fenetre()).contains("_NET_WM_STATE_FULLSCREEN"); }, 3000));
    EXPECT_TRUE(dialogues.messages.empty());
    fond.hide();
}

// Iconified by the window manager (its minimise key, "show desktop"), the window goes to the
// notification area; brought back from it, full screen is still full screen and on top.
TEST_F(AuDessusReel, FullScreenIconifiedByTheWindowManagerComesBackFromTheTrayFullScreenAndOnTop)
{
    GestionnaireFenetres gestionnaire;
    ASSERT_TRUE(gestionnaire.demarre()) << "openbox is installed by scripts/install-deps";
    ZoneNotification zone;
    ASSERT_TRUE(zone.demarre()) << "trayer is installed by scripts/install-deps";
    demarrer("MTOP=1\n");
    fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    app->Chaines_DblClick();
    const ControlesAfficher v(fond.afficher());
    ASSERT_TRUE(attendreQue([&] { return fond.forme().estOuvert(Volet::Afficher) && v.Waiting->isHidden(); }, 8000));
    v.Full2->click();
    ASSERT_EQ(fond.forme().forme(), Forme::PleinEcran);
    ASSERT_TRUE(fond.forme().AuDessus());
    const QStringList plein{"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_ABOVE"};
    ASSERT_TRUE(attendreQue([&] { return etatsX(fond, plein); }, 3000)) << etatsNetWm(idX(fond)).join(' ').toStdString();

    // The fault showed in most round trips, not all: several.
    for (int tour = 1; tour <= 10; ++tour)
        ASSERT_TRUE(allerRetourParGestionnaire(fond, plein)) << "round trip " << tour;
    EXPECT_TRUE(attendreQue([&] { return geometrieX(idX(fond)).size() == QSize(1280, 1024); }, 3000));
    EXPECT_TRUE(videoVivante(vue));
    EXPECT_TRUE(dialogues.messages.empty());
    fond.hide();
}

// The same round trip from the other forms that keep the window on top: the normal window with
// "Dessus" on, the remote-control form and the mini-screen with their option.
TEST_F(AuDessusReel, EveryOnTopFormIconifiedByTheWindowManagerComesBackFromTheTrayOnTop)
{
    GestionnaireFenetres gestionnaire;
    ASSERT_TRUE(gestionnaire.demarre()) << "openbox is installed by scripts/install-deps";
    ZoneNotification zone;
    ASSERT_TRUE(zone.demarre()) << "trayer is installed by scripts/install-deps";
    demarrer("MTOP=1\n");
    fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fond));
    const QStringList dessus{"_NET_WM_STATE_ABOVE"};

    bouton(fond, "TopR")->click();
    ASSERT_TRUE(fond.forme().AuDessus());
    for (int tour = 1; tour <= 3; ++tour)
        ASSERT_TRUE(allerRetourParGestionnaire(fond, dessus)) << "normal window, round trip " << tour;
    bouton(fond, "TopR")->click();
    ASSERT_FALSE(fond.forme().AuDessus());

    fond.Mini->click();
    ASSERT_TRUE(attendreQue([&] { return fond.forme().estTelecommande() && !fond.animationEnCours(); }, 5000));
    ASSERT_TRUE(fond.forme().AuDessus());
    for (int tour = 1; tour <= 3; ++tour)
        ASSERT_TRUE(allerRetourParGestionnaire(fond, dessus)) << "remote-control form, round trip " << tour;
    fond.Mini->click();
    ASSERT_TRUE(attendreQue([&] { return !fond.forme().estTelecommande() && !fond.animationEnCours(); }, 5000));

    app->Chaines_DblClick();
    const ControlesAfficher v(fond.afficher());
    ASSERT_TRUE(attendreQue([&] { return fond.forme().estOuvert(Volet::Afficher) && v.Waiting->isHidden(); }, 8000));
    bouton(fond, "Mini2")->click();
    ASSERT_TRUE(attendreQue([&] { return fond.forme().miniEcran() && !fond.animationEnCours(); }, 5000));
    ASSERT_TRUE(fond.forme().AuDessus());
    for (int tour = 1; tour <= 3; ++tour)
        ASSERT_TRUE(allerRetourParGestionnaire(fond, dessus)) << "mini-screen, round trip " << tour;
    EXPECT_TRUE(videoVivante(vue));
    EXPECT_TRUE(dialogues.messages.empty());
    fond.hide();
}
