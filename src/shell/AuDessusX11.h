#pragma once

class QWidget;

// Always on top under X11, told to the window manager as the desktop's rules ask (EWMH's
// _NET_WM_STATE_ABOVE) rather than through the toolkit's window flag: Qt 6 makes a window's X
// window anew at its next show after that flag changed, and X takes the child windows down with
// the old one, the embedded view's among them.

// The window system is X11.
bool surX11();
// A window shown: asks the window manager to change the state. A window not shown yet (before
// it is mapped): writes the state it will be mapped with.
void definirAuDessusX11(QWidget& fenetre, bool auDessus, bool affichee);
// A mapped window: asks the window manager to add the states it must keep (EWMH's ABOVE,
// FULLSCREEN). The toolkit rewrites the state it maps a window with from its own flags, so a
// state written before the map may be lost.
void demanderEtatsX11(QWidget& fenetre, bool auDessus, bool pleinEcran);
// Whether the window manager holds the window iconic (ICCCM's WM_STATE): Qt may say minimised
// for a moment while a window brought back from the notification area is managed anew. True
// off X11.
bool iconiqueX11(const QWidget& fenetre);
