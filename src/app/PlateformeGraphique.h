#pragma once
#include <QByteArray>
#include <QString>

// The Qt platform to ask for, given QT_QPA_PLATFORM as the user set it: the program talks X11
// whatever the session (its embedded view, "on top" and the window's placement need X11
// windows), so Wayland is left out of the list, and an empty list becomes xcb (through Xwayland
// in a Wayland session). Another platform named (offscreen, for tests) stays as it is.
QByteArray PlateformeGraphique(const QByteArray& demandee);

// Opens the X11 display at `affichage` (DISPLAY's value) to see whether the program can run
// there, and holds the connection until it goes: a server that no client holds may reset when
// the last one leaves, and refuse the program's own connection meanwhile.
class SondeAffichageX11 {
public:
    explicit SondeAffichageX11(const QByteArray& affichage);
    ~SondeAffichageX11();
    SondeAffichageX11(const SondeAffichageX11&) = delete;
    SondeAffichageX11& operator=(const SondeAffichageX11&) = delete;
    // "" when the display is open; else what the user is told, in French, before the end.
    const QString& erreur() const { return erreur_; }

private:
    struct xcb_connection_t* connexion_ = nullptr;
    QString erreur_;
};
