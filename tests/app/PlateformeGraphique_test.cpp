/*
 * Checks which Qt platform PlateformeGraphique settles on for a requested one, and the two French
 * messages SondeAffichageX11 gives when DISPLAY is unset or names a display it cannot open.
 */
#include "app/PlateformeGraphique.h"

#include <gtest/gtest.h>

TEST(PlateformeGraphique, X11WhateverTheSessionUnlessAnotherPlatformIsNamed)
{
    // Each pair is a requested platform and the expected one. Nothing, or only Wayland variants,
    // ends on xcb. A request that names offscreen keeps it, even when offscreen comes after
    // wayland in the list.
    const std::pair<QByteArray, QByteArray> cas[] = {
        {"", "xcb"},
        {"wayland", "xcb"},
        {"wayland-egl", "xcb"},
        {"wayland;xcb", "xcb"},
        {"xcb", "xcb"},
        {"offscreen", "offscreen"},
        {"wayland;offscreen", "offscreen"},
    };
    for (const auto& [demandee, attendue] : cas)
        EXPECT_EQ(PlateformeGraphique(demandee), attendue) << demandee.constData();
}

TEST(PlateformeGraphique, NoDisplayToOpenIsSaidInFrench)
{
    EXPECT_EQ(SondeAffichageX11("").erreur(),
              "Kelmor ne peut pas ouvrir d'affichage X11 (la variable DISPLAY n'est pas définie).\n"
              "Kelmor a besoin d'une session graphique X11, ou de Xwayland dans une session Wayland.");
    EXPECT_EQ(SondeAffichageX11(":9999").erreur(),
              "Kelmor ne peut pas ouvrir d'affichage X11 (DISPLAY=:9999).\n"
              "Kelmor a besoin d'une session graphique X11, ou de Xwayland dans une session Wayland.");
}
