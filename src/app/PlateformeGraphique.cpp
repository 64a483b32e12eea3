#include "app/PlateformeGraphique.h"

#include <QList>

#include <xcb/xcb.h>

QByteArray PlateformeGraphique(const QByteArray& demandee)
{
    QList<QByteArray> gardees;
    for (const QByteArray& p : demandee.split(';'))
        if (!p.trimmed().isEmpty() && !p.trimmed().startsWith("wayland"))
            gardees << p.trimmed();
    return gardees.isEmpty() ? QByteArrayLiteral("xcb") : gardees.join(';');
}

QString VerifierAffichageX11(const QByteArray& affichage)
{
    if (!affichage.isEmpty()) {
        xcb_connection_t* c = xcb_connect(affichage.constData(), nullptr);
        const bool ouvert = c && xcb_connection_has_error(c) == 0;
        if (c)
            xcb_disconnect(c);
        if (ouvert)
            return {};
    }
    return QStringLiteral("Kelmor ne peut pas ouvrir d'affichage X11")
           + (affichage.isEmpty() ? QStringLiteral(" (la variable DISPLAY n'est pas définie).")
                                  : QStringLiteral(" (DISPLAY=%1).").arg(QString::fromLocal8Bit(affichage)))
           + QStringLiteral("\nKelmor a besoin d'une session graphique X11, ou de Xwayland dans une session Wayland.");
}
