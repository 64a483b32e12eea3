// Shown again, the window asks the window manager once more, once it is mapped, for the states
// it keeps (on top, full screen): the toolkit maps it with the states of its own flags.
#include "engine/EtatFenetre.h"
#include "shell/Fond.h"
#include "support/Attente.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
using Demandes = std::vector<std::pair<bool, bool>>;  // on top, full screen

struct BancDemandes {
    EtatFenetre etat;
    Fond fond{etat};
    Demandes demandes;
    bool exposeeQuandDemandee = true;

    BancDemandes()
    {
        fond.appliqueur().definirDemandeEtats([this](bool auDessus, bool pleinEcran) {
            demandes.emplace_back(auDessus, pleinEcran);
            exposeeQuandDemandee = exposeeQuandDemandee && fond.windowHandle()->isExposed();
        });
    }
    bool reafficher()
    {
        fond.hide();
        fond.show();
        return QTest::qWaitForWindowExposed(&fond);
    }
};
}  // namespace

TEST(AppliqueurForme, AWindowOnTopShownAgainAsksTheWindowManagerOnceItIsMapped)
{
    BancDemandes b;
    b.fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.fond));
    laisserTourner(50);
    EXPECT_TRUE(b.demandes.empty()) << "nothing to keep, nothing asked";

    b.fond.appliqueur().TopR_Click();
    ASSERT_TRUE(b.reafficher());
    ASSERT_TRUE(attendreQue([&] { return !b.demandes.empty(); }, 3000));
    EXPECT_EQ(b.demandes, (Demandes{{true, false}}));
    EXPECT_TRUE(b.exposeeQuandDemandee) << "asked before the window was mapped";

    // Exposed again without being shown anew (a repaint): nothing more is asked.
    QExposeEvent expose(QRegion(QRect(QPoint(), b.fond.size())));
    QCoreApplication::sendEvent(b.fond.windowHandle(), &expose);
    laisserTourner(50);
    EXPECT_EQ(b.demandes.size(), 1u);

    // Each show asks again.
    ASSERT_TRUE(b.reafficher());
    ASSERT_TRUE(attendreQue([&] { return b.demandes.size() == 2; }, 3000));
    EXPECT_EQ(b.demandes.back(), std::make_pair(true, false));

    // Back to the normal stacking: a window that keeps nothing asks nothing.
    b.fond.appliqueur().TopR_Click();
    ASSERT_TRUE(b.reafficher());
    laisserTourner(50);
    EXPECT_EQ(b.demandes.size(), 2u);
}

TEST(AppliqueurForme, FullScreenShownAgainAsksForFullScreenWithOrWithoutOnTop)
{
    BancDemandes b;
    b.fond.definirOptionsForme({false, true, true});  // the mini-screen does not go on top
    b.fond.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.fond));
    b.fond.appliqueur().Afficher_Click();
    ASSERT_TRUE(attendreQue([&] { return !b.fond.animationEnCours(); }, 5000));
    b.fond.appliqueur().Mini2_Click();
    b.fond.appliqueur().SizeBarF_Click();
    ASSERT_NE(b.fond.forme().PleinEcran(), 0);
    ASSERT_FALSE(b.fond.forme().AuDessus());

    ASSERT_TRUE(b.reafficher());
    ASSERT_TRUE(attendreQue([&] { return !b.demandes.empty(); }, 3000));
    EXPECT_EQ(b.demandes, (Demandes{{false, true}}));

    b.fond.appliqueur().TopR_Click();
    ASSERT_TRUE(b.reafficher());
    ASSERT_TRUE(attendreQue([&] { return b.demandes.size() == 2; }, 3000));
    EXPECT_EQ(b.demandes.back(), std::make_pair(true, true));
    EXPECT_TRUE(b.exposeeQuandDemandee);
}
