/*
 * Test helpers that query the X server two ways: by running xdotool and parsing its text, and over
 * the application's own xcb connection, which needs a Qt GUI application on X11.
 * GestionnaireFenetres and ZoneNotification each start a child program in their constructor and
 * stop it in their destructor; demarre polls until the X server shows that program has taken over,
 * so call it before showing windows that depend on it.
 */
#include "support/Xdotool.h"
#include "support/Attente.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryFile>

#include <xcb/xcb.h>

#include <cstdlib>

bool xdotool(const QStringList& args, QString* sortie)
{
    QProcess p;
    p.start("xdotool", args);
    // Success needs a start within 5 s, an end within 5 s, a normal exit and code 0; standard
    // output is still read on failure.
    const bool ok = p.waitForStarted(5000) && attendreFin(p, 5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (sortie)
        *sortie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return ok;
}

QRect geometrieX(quintptr fenetre)
{
    QString sortie;
    if (!xdotool({"getwindowgeometry", "--shell", QString::number(fenetre)}, &sortie))
        return {};
    int x = 0, y = 0, l = 0, h = 0;
    for (const QString& ligne : sortie.split('\n')) {
        // section splits at the first '=', so a value keeps any later '='; a line without '='
        // becomes a key that matches nothing.
        const QString cle = ligne.section('=', 0, 0), valeur = ligne.section('=', 1);
        if (cle == "X")
            x = valeur.toInt();
        else if (cle == "Y")
            y = valeur.toInt();
        else if (cle == "WIDTH")
            l = valeur.toInt();
        else if (cle == "HEIGHT")
            h = valeur.toInt();
    }
    // Missing keys stay 0: "X=10 Y=20 WIDTH=300 HEIGHT=200" gives QRect(10, 20, 300, 200).
    return {x, y, l, h};
}

quintptr fenetreActive()
{
    QString sortie;
    if (!xdotool({"getactivewindow"}, &sortie))
        return 0;
    // Output that is not a number gives 0.
    return sortie.toULongLong();
}

namespace {
xcb_connection_t* connexionX()
{
    // Null without a GUI application or off the X11 platform, which every xcb helper below treats
    // as "nothing known".
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const QByteArray& nom)
{
    // only_if_exists is 0, so the server creates the atom when it does not exist yet; a failed
    // request gives XCB_ATOM_NONE.
    auto* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(nom.size()), nom.constData()), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}
}  // namespace

EtatFenetreX etatFenetreX(quint32 fenetre)
{
    EtatFenetreX e;
    xcb_connection_t* c = connexionX();
    if (!c || !fenetre)
        return e;
    xcb_generic_error_t* erreur = nullptr;
    auto* attributs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, fenetre), &erreur);
    // Errors are dropped: a missing window only shows as a null reply.
    std::free(erreur);
    erreur = nullptr;
    auto* arbre = xcb_query_tree_reply(c, xcb_query_tree(c, fenetre), &erreur);
    std::free(erreur);
    // Both replies are needed; otherwise the defaults stay (false, false, parent 0).
    if (attributs && arbre) {
        e.existe = true;
        e.affichee = attributs->map_state == XCB_MAP_STATE_VIEWABLE;
        e.parent = arbre->parent;
    }
    std::free(attributs);
    std::free(arbre);
    return e;
}

QStringList etatsNetWm(quint32 fenetre)
{
    QStringList noms;
    xcb_connection_t* c = connexionX();
    if (!c || !fenetre)
        return noms;
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, fenetre, atome(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (r && r->format == 32) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        // The value length is in bytes, so dividing by 4 counts 32-bit atoms; each name costs one
        // more round trip.
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i) {
            auto* nom = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a[i]), nullptr);
            if (nom)
                noms << QString::fromLatin1(xcb_get_atom_name_name(nom), xcb_get_atom_name_name_length(nom));
            std::free(nom);
        }
    }
    std::free(r);
    return noms;
}

bool retireeParGestionnaire(quint32 fenetre)
{
    xcb_connection_t* c = connexionX();
    if (!c || !fenetre)
        return false;
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, atome(c, "WM_STATE"), XCB_ATOM_ANY, 0, 2),
                                     nullptr);
    // An absent property still replies with length 0 and counts as withdrawn, as does a first
    // WM_STATE word of 0; only a failed request answers false.
    const bool retiree = r && (xcb_get_property_value_length(r) < 4
                               || *static_cast<const quint32*>(xcb_get_property_value(r)) == 0);
    std::free(r);
    return retiree;
}

bool gestionnaireAnnonce()
{
    xcb_connection_t* c = connexionX();
    if (!c)
        return false;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, racine, atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    // Exactly one window id (4 bytes) on the first screen's root.
    const bool annonce = r && xcb_get_property_value_length(r) == 4;
    std::free(r);
    return annonce;
}

GestionnaireFenetres::GestionnaireFenetres()
{
    // A window mapped while openbox still starts may be framed and never shown: openbox says
    // when it is done by running a command of ours.
    QTemporaryFile f(QDir::tempPath() + "/kelmor-openbox-XXXXXX");
    // The temporary file only reserves a unique name and is deleted at the end of the constructor;
    // its "-pret" sibling is the marker openbox creates.
    f.open();
    pret_ = f.fileName() + "-pret";
    processus_.start("openbox", {"--sm-disable", "--startup", "touch " + pret_});
}

GestionnaireFenetres::~GestionnaireFenetres()
{
    // Stop politely, then kill after 3 s; the last wait reaps the process.
    QFile::remove(pret_);
    processus_.terminate();
    if (!processus_.waitForFinished(3000))
        processus_.kill();
    processus_.waitForFinished(1000);
}

bool GestionnaireFenetres::demarre()
{
    // Each step waits in order: process started, EWMH announcement, then the marker that ends
    // start-up.
    return processus_.waitForStarted(5000) && attendreQue(gestionnaireAnnonce, 10000)
           && attendreQue([this] { return QFile::exists(pret_); }, 10000);
}

namespace {
// The window that holds the tray's selection on the first screen, if any.
bool zoneNotificationPresente()
{
    xcb_connection_t* c = connexionX();
    if (!c)
        return false;
    // S0 is the tray selection of screen 0.
    const xcb_atom_t selection = atome(c, "_NET_SYSTEM_TRAY_S0");
    auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool presente = r && r->owner != XCB_NONE;
    std::free(r);
    return presente;
}
}  // namespace

ZoneNotification::ZoneNotification()
{
    // Only trayer's error output goes to the test's own error output.
    processus_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processus_.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "24",
                                "--SetDockType", "true", "--SetPartialStrut", "true", "--transparent", "false"});
}

ZoneNotification::~ZoneNotification()
{
    processus_.terminate();
    if (!processus_.waitForFinished(3000))
        processus_.kill();
    processus_.waitForFinished(1000);
}

bool ZoneNotification::demarre()
{
    // Ready once some window owns the tray selection.
    return processus_.waitForStarted(5000) && attendreQue(zoneNotificationPresente, 10000);
}
