#pragma once
#include <QByteArray>
#include <QString>

// The Qt platform to ask for, given QT_QPA_PLATFORM as the user set it: the program talks X11
// whatever the session (its embedded view, "on top" and the window's placement need X11
// windows), so Wayland is left out of the list, and an empty list becomes xcb (through Xwayland
// in a Wayland session). Another platform named (offscreen, for tests) stays as it is.
QByteArray PlateformeGraphique(const QByteArray& demandee);

// "" when an X11 display can be opened at `affichage` (DISPLAY's value); else what the user is
// told, in French, before the program ends.
QString VerifierAffichageX11(const QByteArray& affichage);
