/*
 * Checks clsSysTray's tip length, how a double-click or an activation brings back the source
 * window and which button signals each emits, and that the tip and the minimised window's title
 * show their text unchanged. The later tests drive AttenteIcone, which takes a probe for "the tray
 * has placed the icon" and an action to run. Executer runs the action at once when the probe
 * already says yes; otherwise it probes again from the event loop. It runs the newest action once,
 * either when the probe says yes or after kPasMax + 1 probes.
 */
#include "shell/AttenteIcone.h"
#include "shell/Icones.h"
#include "shell/clsSysTray.h"
#include "support/Attente.h"

#include <QStringList>
#include <QSystemTrayIcon>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QWindow>
#include <QWidget>
#include <gtest/gtest.h>

TEST(clsSysTray, TipIsCutTo63Characters)
{
    clsSysTray t;
    t.ChangeToolTip(QString(70, 'x'));
    // Seventy characters go in and only the first 63 come back.
    EXPECT_EQ(t.ToolTip().size(), 63);
}

TEST(clsSysTray, DoubleClickRestoresTheWindowOnlyByDefault)
{
    QWidget w;
    clsSysTray t;
    t.setSourceWindow(&w);
    t.ChangeIcon(IconeRepos());
    int doubles = 0;
    QObject::connect(&t, &clsSysTray::LButtonDblClk, [&doubles] { ++doubles; });

    w.show();
    t.MinToSysTray();
    const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
    if (tray)
        EXPECT_FALSE(w.isVisible());
    else
        EXPECT_TRUE(w.isMinimized());  // no notification area: minimised normally, never lost

    // By default the double-click both restores the window and emits LButtonDblClk, so the counter
    // reaches 1 and the icon leaves the tray.
    t.DoLButtonDblClk();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
    EXPECT_FALSE(t.visible());
    EXPECT_EQ(doubles, 1);

    w.hide();
    // With the default switched off, the signal still fires (doubles reaches 2) but the window
    // stays hidden: only the restore is turned off.
    t.setDefaultDblClk(false);
    t.DoLButtonDblClk();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(doubles, 2);
}

TEST(clsSysTray, ActivationRestoresTheWindowAsTheTraysWithoutDoubleClickSendIt)
{
    QWidget w;
    clsSysTray t;
    t.setSourceWindow(&w);
    t.ChangeIcon(IconeRepos());
    QStringList evenements;
    QObject::connect(&t, &clsSysTray::LButtonDown, [&] { evenements << "LButtonDown"; });
    QObject::connect(&t, &clsSysTray::LButtonUp, [&] { evenements << "LButtonUp"; });
    QObject::connect(&t, &clsSysTray::LButtonDblClk, [&] { evenements << "LButtonDblClk"; });
    QObject::connect(&t, &clsSysTray::RButtonDown, [&] { evenements << "RButtonDown"; });
    QObject::connect(&t, &clsSysTray::RButtonUp, [&] { evenements << "RButtonUp"; });

    t.IconInSysTray();
    w.hide();
    // Context is reported as a right press and release and leaves the window alone. Trigger is
    // reported as a left press and release, never as a double-click, and still restores the window
    // by default.
    t.recevoir(QSystemTrayIcon::Context);
    EXPECT_FALSE(w.isVisible());
    t.recevoir(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(t.visible());
    EXPECT_EQ(evenements, QStringList({"RButtonDown", "RButtonUp", "LButtonDown", "LButtonUp"}));

    w.hide();
    t.setDefaultDblClk(false);
    // Once the default is off, a Trigger leaves the window hidden, just as the double-click did.
    t.recevoir(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(w.isVisible());
}

TEST(clsSysTray, TheTipAndTheMinimisedWindowsTitleShowTheirTextAsItIs)
{
    QWidget w;
    clsSysTray t;
    t.setSourceWindow(&w);
    t.ChangeIcon(IconeRepos());
    w.showMinimized();
    // The text holds markup, Qt's "[*]" title placeholder and an ampersand, so any of them being
    // interpreted would change what is read back.
    const QString texte = "<b>Kelmor</b> [*] & co";
    t.ChangeToolTip(texte);
    t.IconInSysTray();
    const auto* icone = t.findChild<QSystemTrayIcon*>();
    ASSERT_NE(icone, nullptr);
    // Read as markup whenever it looks like markup, as a tool tip is.
    const QString bulle = icone->toolTip();
    EXPECT_EQ(Qt::mightBeRichText(bulle) ? QTextDocumentFragment::fromHtml(bulle).toPlainText() : bulle, texte);
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_EQ(w.windowHandle()->title(), texte);
}

// A notice that Qt draws itself points at the icon: it waits, from the event loop, until the
// tray has placed the icon, and is shown once.
TEST(clsSysTray, TheNoticeWaitsForTheTrayToPlaceTheIconThenShowsOnce)
{
    int sondes = 0;
    bool placee = false;
    // The probe counts its calls and says "placed" from the fourth, so exactly four probes must
    // happen before the action runs.
    AttenteIcone attente([&] {
        ++sondes;
        if (sondes == 4)
            placee = true;  // the tray embeds the icon after a few steps
        return placee;
    });
    int montrees = 0;
    bool placeeQuandMontree = false;
    attente.executer([&] {
        ++montrees;
        placeeQuandMontree = placee;
    });
    // The first probe said "not placed", so executer must return without running the action.
    EXPECT_EQ(montrees, 0) << "shown before the tray placed the icon";
    EXPECT_TRUE(attente.enAttente());
    ASSERT_TRUE(attendreQue([&] { return montrees > 0; }, 10000));
    EXPECT_TRUE(placeeQuandMontree);
    EXPECT_EQ(sondes, 4);
    // After the action ran, letting the loop turn for four more steps shows that no further probe
    // or second run is left pending.
    laisserTourner(4 * AttenteIcone::kPasMs);
    EXPECT_EQ(montrees, 1);
    EXPECT_FALSE(attente.enAttente());
}

TEST(clsSysTray, AnIconAlreadyPlacedShowsTheNoticeAtOnce)
{
    // A probe that says "placed" at once lets executer run the action inside the call, with
    // nothing left waiting.
    AttenteIcone attente([] { return true; });
    int montrees = 0;
    attente.executer([&] { ++montrees; });
    EXPECT_EQ(montrees, 1);
    EXPECT_FALSE(attente.enAttente());
}

// A tray that never places the icon still gets the notice, after a bounded number of steps.
TEST(clsSysTray, TheNoticeIsShownAllTheSameWhenTheTrayNeverPlacesTheIcon)
{
    int sondes = 0;
    AttenteIcone attente([&] {
        ++sondes;
        return false;
    });
    int montrees = 0;
    attente.executer([&] { ++montrees; });
    ASSERT_TRUE(attendreQue([&] { return montrees > 0; }, 20000)) << "the notice was lost";
    // A probe that never says "placed" is called kPasMax + 1 times before the action runs anyway.
    EXPECT_EQ(sondes, AttenteIcone::kPasMax + 1);
    laisserTourner(4 * AttenteIcone::kPasMs);
    EXPECT_EQ(montrees, 1);

    // The next notice waits as long again.
    sondes = 0;
    // Even though the previous wait gave up, the new action does not run at once: the bound on
    // probes applies to each notice afresh.
    attente.executer([&] { ++montrees; });
    EXPECT_EQ(montrees, 1);
    ASSERT_TRUE(attendreQue([&] { return montrees > 1; }, 20000)) << "the notice was lost";
    EXPECT_EQ(sondes, AttenteIcone::kPasMax + 1);
}

// A second notice while the first waits replaces it: one notice, the last, whether it waits
// too or goes at once.
TEST(clsSysTray, ANewerNoticeReplacesOneStillWaiting)
{
    bool placee = false;
    AttenteIcone attente([&] { return placee; });
    QStringList montrees;
    attente.executer([&] { montrees << "premier"; });
    // This second call, made while the first still waits, replaces it, so only "second" is ever
    // shown.
    attente.executer([&] { montrees << "second"; });
    placee = true;
    ASSERT_TRUE(attendreQue([&] { return !montrees.isEmpty(); }, 10000));
    laisserTourner(4 * AttenteIcone::kPasMs);
    EXPECT_EQ(montrees, QStringList{"second"});

    montrees.clear();
    placee = false;
    attente.executer([&] { montrees << "troisieme"; });
    placee = true;
    // The probe now says "placed", so this call runs "quatrieme" at once and drops "troisieme".
    // The check after the loop turns shows that the step "troisieme" left due does not show it
    // later.
    attente.executer([&] { montrees << "quatrieme"; });
    EXPECT_EQ(montrees, QStringList{"quatrieme"});
    laisserTourner(4 * AttenteIcone::kPasMs);
    EXPECT_EQ(montrees, QStringList{"quatrieme"}) << "a step left due ran again";
}
