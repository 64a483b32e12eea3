/*
 * Chooses the Qt platform string, leaving Wayland out, and probes an X11 display, keeping its
 * connection until the probe object is destroyed or building a French error message when it fails.
 */
#include "app/PlateformeGraphique.h"

#include <QList>

#include <xcb/xcb.h>

QByteArray PlateformeGraphique(const QByteArray& demandee)
{
    QList<QByteArray> gardees;
    // Each entry is trimmed and empty or wayland entries are dropped: " wayland-egl ; offscreen"
    // gives "offscreen", while "wayland" or an empty value leaves nothing and falls back to "xcb".
    for (const QByteArray& p : demandee.split(';'))
        if (!p.trimmed().isEmpty() && !p.trimmed().startsWith("wayland"))
            gardees << p.trimmed();
    return gardees.isEmpty() ? QByteArrayLiteral("xcb") : gardees.join(';');
}

SondeAffichageX11::SondeAffichageX11(const QByteArray& affichage)
{
    if (!affichage.isEmpty()) {
        connexion_ = xcb_connect(affichage.constData(), nullptr);
        if (connexion_ && xcb_connection_has_error(connexion_) == 0)
            return;
    }
    erreur_ = QStringLiteral("Kelmor ne peut pas ouvrir d'affichage X11")
              + (affichage.isEmpty() ? QStringLiteral(" (la variable DISPLAY n'est pas définie).")
                                     : QStringLiteral(" (DISPLAY=%1).").arg(QString::fromLocal8Bit(affichage)))
              + QStringLiteral("\nKelmor a besoin d'une session graphique X11, ou de Xwayland dans une session Wayland.");
}

SondeAffichageX11::~SondeAffichageX11()
{
    if (connexion_)
        xcb_disconnect(connexion_);
}
