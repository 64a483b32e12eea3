// The real program in a Wayland session (weston, headless, with Xwayland) whose user asks
// every Qt program for Wayland: it still talks X11, through Xwayland, and its embedded view
// shows the channel there.
#include "support/Attente.h"
#include "support/Fichiers.h"
#include "support/BancReel.h"
#include "support/Ecran.h"
#include "support/FauxBoitier.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {
QByteArray lire(const QString& chemin)
{
    return lireFichier(chemin);
}

void ecrire(const QString& chemin, const QByteArray& texte)
{
    ASSERT_TRUE(ecrireFichier(chemin, texte));
}

QString fin(const QByteArray& texte)
{
    return QString::fromLocal8Bit(texte.right(1500));
}

// A condition looked at every `pas` ms at most, the event loop running in between: some
// cost a process or a whole picture.
bool attendreQueParPas(const std::function<bool()>& condition, int ms, int pas)
{
    QDeadlineTimer prochaine(0);
    bool tenue = false;
    return attendreQue(
               [&] {
                   if (prochaine.hasExpired()) {
                       prochaine.setRemainingTime(pas);
                       tenue = condition();
                   }
                   return tenue;
               },
               ms)
           || condition();
}

// xdotool on another X display than the test's own.
QString xdotoolSur(const QString& affichage, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", affichage);
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    if (!p.waitForStarted(5000) || !attendreFin(p, 10000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

template <typename T>
std::unique_ptr<T, void (*)(void*)> reponse(T* r)
{
    return {r, std::free};
}

// The test's own connection to Xwayland, to look at the program's windows there.
class ConnexionX {
public:
    explicit ConnexionX(const QString& affichage) : c_(xcb_connect(affichage.toLocal8Bit().constData(), nullptr)) {}
    ~ConnexionX() { xcb_disconnect(c_); }
    ConnexionX(const ConnexionX&) = delete;
    ConnexionX& operator=(const ConnexionX&) = delete;

    bool ouverte() const { return xcb_connection_has_error(c_) == 0; }

    // A click of the first button at `p` in the window, delivered to the program as the
    // X server delivers one. Xwayland under a compositor without input has no pointer to
    // move there: xdotool's mousemove (a pointer warp) brings Xwayland 22 down.
    void cliquer(xcb_window_t fenetre, QPoint p)
    {
        const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        auto global = reponse(xcb_translate_coordinates_reply(
            c_, xcb_translate_coordinates(c_, fenetre, racine, int16_t(p.x()), int16_t(p.y())), nullptr));
        for (const bool presse : {true, false}) {
            xcb_button_press_event_t e{};
            e.response_type = presse ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
            e.detail = 1;
            e.time = XCB_CURRENT_TIME;
            e.root = racine;
            e.event = fenetre;
            e.root_x = global ? global->dst_x : int16_t(p.x());
            e.root_y = global ? global->dst_y : int16_t(p.y());
            e.event_x = int16_t(p.x());
            e.event_y = int16_t(p.y());
            e.state = presse ? 0 : uint16_t(XCB_BUTTON_MASK_1);
            e.same_screen = 1;
            xcb_send_event(c_, 0, fenetre, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        }
        xcb_flush(c_);
    }

    // The window the video is drawn in: the outermost shown window under `fenetre` that the
    // toolkit did not make (it gives each of its own a class), at a video's size. 0 if none.
    xcb_window_t fenetreVideo(xcb_window_t fenetre)
    {
        auto arbre = reponse(xcb_query_tree_reply(c_, xcb_query_tree(c_, fenetre), nullptr));
        if (!arbre)
            return 0;
        const xcb_window_t* enfants = xcb_query_tree_children(arbre.get());
        for (int i = 0; i < xcb_query_tree_children_length(arbre.get()); ++i) {
            const xcb_window_t enfant = enfants[i];
            auto attributs =
                reponse(xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, enfant), nullptr));
            if (!attributs || attributs->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            auto classe = reponse(xcb_get_property_reply(
                c_, xcb_get_property(c_, 0, enfant, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
            auto geometrie = reponse(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, enfant), nullptr));
            if (classe && xcb_get_property_value_length(classe.get()) == 0 && geometrie && geometrie->width >= 100
                && geometrie->height >= 100)
                return enfant;
            if (const xcb_window_t dessous = fenetreVideo(enfant))
                return dessous;
        }
        return 0;
    }

    // A window's place inside one of its ancestors.
    QRect placeDans(xcb_window_t fenetre, xcb_window_t ancetre)
    {
        auto geometrie = reponse(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, fenetre), nullptr));
        auto p = reponse(
            xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, fenetre, ancetre, 0, 0), nullptr));
        return geometrie && p ? QRect(p->dst_x, p->dst_y, geometrie->width, geometrie->height) : QRect();
    }

    // What the window holds, read from the window itself: under Xwayland, which has no
    // screen of its own, the root window holds no picture. Null when it cannot be read.
    QImage image(xcb_window_t fenetre)
    {
        auto geometrie = reponse(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, fenetre), nullptr));
        if (!geometrie || geometrie->depth != 24 || xcb_get_setup(c_)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
            return {};
        const int l = geometrie->width, h = geometrie->height;
        auto r = reponse(xcb_get_image_reply(
            c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, fenetre, 0, 0, uint16_t(l), uint16_t(h), ~0u), nullptr));
        if (!r || xcb_get_image_data_length(r.get()) != l * h * 4)
            return {};
        return QImage(xcb_get_image_data(r.get()), l, h, l * 4, QImage::Format_RGB32).copy();
    }

private:
    xcb_connection_t* c_;
};

// The simulated box's test pattern: bars of pure colours, which neither a black window nor
// our waiting picture (shades of dark blue) holds.
bool barresDeCouleurs(const QImage& image)
{
    int rouge = 0, vert = 0, bleu = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), v = qGreen(p), b = qBlue(p);
            rouge += r > 180 && v < 80 && b < 80;
            vert += v > 180 && r < 80 && b < 80;
            bleu += b > 180 && r < 80 && v < 80;
        }
    const int seuil = image.width() * image.height() / 4 / 100;
    return rouge > seuil && vert > seuil && bleu > seuil;
}

// Weston without screen nor input devices, with Xwayland for the X11 programs, in a runtime
// folder of its own.
class SessionWayland {
public:
    static constexpr const char* kSocket = "wayland-kelmor";

    ~SessionWayland()
    {
        if (weston_.state() == QProcess::NotRunning)
            return;
        // Weston ends its Xwayland with it.
        weston_.terminate();
        if (!weston_.waitForFinished(5000)) {
            weston_.kill();
            weston_.waitForFinished(2000);
        }
    }

    // "" once weston and its Xwayland answer; else why not.
    QString demarrer()
    {
        if (!dossier_.isValid())
            return "no runtime folder could be made";
        // Wayland's runtime folder is private to its user.
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", dossier_.path());
        for (const char* nom : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DISPLAY"})
            env.remove(nom);
        weston_.setProcessEnvironment(env);
        weston_.setProcessChannelMode(QProcess::MergedChannels);
        weston_.setStandardOutputFile(dossier_.filePath("weston.out"));
        weston_.start("weston", {"--backend=headless-backend.so", "--xwayland", QString("--socket=") + kSocket,
                                 "--no-config", "--idle-time=0", "--use-pixman", "--width=1280", "--height=1024",
                                 "--log=" + dossier_.filePath("weston.log")});
        if (!weston_.waitForStarted(5000))
            return "weston cannot be started: " + weston_.errorString();

        // Weston's Xwayland takes the first free X display, and its log names it.
        const QRegularExpression annonce("xserver listening on display (:[0-9]+)");
        const bool pret = attendreQueParPas(
            [&] {
                const QRegularExpressionMatch m =
                    annonce.match(QString::fromLocal8Bit(lire(dossier_.filePath("weston.log"))));
                if (m.hasMatch())
                    affichage_ = m.captured(1);
                return weston_.state() != QProcess::Running
                       || (!affichage_.isEmpty() && QFile::exists(dossier_.filePath(kSocket)));
            },
            30000, 50);
        if (!pret || weston_.state() != QProcess::Running)
            return "weston gave no Wayland socket and X display with Xwayland:\n" + journaux();

        // Xwayland itself starts with the first X client.
        QProcess client;
        QProcessEnvironment envX = QProcessEnvironment::systemEnvironment();
        envX.insert("DISPLAY", affichage_);
        client.setProcessEnvironment(envX);
        client.start("xdpyinfo", QStringList{});
        if (!client.waitForStarted(5000) || !attendreFin(client, 30000) || client.exitStatus() != QProcess::NormalExit
            || client.exitCode() != 0)
            return "Xwayland did not answer on " + affichage_ + ":\n" + journaux();
        return {};
    }

    QString dossier() const { return dossier_.path(); }
    QString affichage() const { return affichage_; }
    QString journaux() const
    {
        return fin(lire(dossier_.filePath("weston.log"))) + "\n" + fin(lire(dossier_.filePath("weston.out")));
    }

private:
    QTemporaryDir dossier_;
    QProcess weston_;
    QString affichage_;
};

class SessionWaylandReelle : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() == 0)
            GTEST_SKIP() << "vlc refuses to run as root";
        for (const char* outil : {"vlc", "weston", "Xwayland", "xdpyinfo", "xdotool"})
            if (QStandardPaths::findExecutable(outil).isEmpty())
                GTEST_SKIP() << outil << " is installed by scripts/install-deps";
        // Without it the program could not have taken Wayland anyway.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms/libqwayland-generic.so"))
            GTEST_SKIP() << "Qt's Wayland platform (qt6-wayland) is installed by scripts/install-deps";
        const QString pourquoi = session.demarrer();
        if (!pourquoi.isEmpty())
            GTEST_SKIP() << "no Wayland session with Xwayland on this machine: " << pourquoi.toStdString();
        ASSERT_TRUE(boitier.demarre());
        ASSERT_TRUE(boitier.attendreMedia(30000));

        env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", session.dossier());
        env.insert("XDG_SESSION_TYPE", "wayland");
        env.insert("WAYLAND_DISPLAY", SessionWayland::kSocket);
        env.insert("DISPLAY", session.affichage());
        // Exported for every program of the session.
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.insert("KELMOR_HOME", home.path());
        env.insert("KELMOR_BOX", boitier.hote());
        env.insert("KELMOR_SITE", boitier.hote() + "/site");
        env.insert("KELMOR_PLAYER_HOST", "127.0.0.1");
        env.insert("KELMOR_PORT_REGLAGES", QString::number(portLibre()));

        ecrire(home.path() + "/Kelmor.cfg",
               "#EXTM3U\n#EXTINF:0,2 - France 2\n" + boitier.url("/stream/2.ts").toUtf8() + "\n");
        ecrire(home.path() + "/Kelmor.ini", "TRAN=0\nCHA0=1\nCHA1=France 2\n");
    }

    void TearDown() override
    {
        if (programme.state() != QProcess::NotRunning) {
            programme.kill();
            programme.waitForFinished(3000);
        }
    }

    // The main window on Xwayland's display, found by the program's pid; "" when it does not show.
    QString attendreFenetrePrincipale(int ms)
    {
        const QString pid = QString::number(programme.processId());
        QString trouvee;
        attendreQueParPas(
            [&] {
                trouvee =
                    xdotoolSur(session.affichage(), {"search", "--onlyvisible", "--pid", pid, "--name", "^Kelmor - "})
                        .section('\n', 0, 0);
                return !trouvee.isEmpty() || programme.state() == QProcess::NotRunning;
            },
            ms, 100);
        return trouvee;
    }

    QString sorties() { return fin(programme.readAllStandardError()) + "\n" + session.journaux(); }

    SessionWayland session;
    FauxBoitier boitier{1};
    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess programme;
};
}  // namespace

TEST_F(SessionWaylandReelle, WithQtAskedForWaylandTheProgramTalksX11ThroughXwaylandAndItsViewShowsTheChannel)
{
    programme.setProcessEnvironment(env);
    programme.start(QStringLiteral(KELMOR_BINARY_DIR) + "/kelmor", QStringList{});
    ASSERT_TRUE(programme.waitForStarted(5000));

    const QString fenetre = attendreFenetrePrincipale(30000);
    ASSERT_FALSE(fenetre.isEmpty()) << "no main window on Xwayland's display " << session.affichage().toStdString()
                                    << "\n"
                                    << sorties().toStdString();
    // Qt's X11 platform is the one loaded, not its Wayland one.
    const QByteArray plateformes = lire(QString("/proc/%1/maps").arg(programme.processId()));
    EXPECT_TRUE(plateformes.contains("/libqxcb.so"));
    EXPECT_FALSE(plateformes.contains("libqwayland"));

    ConnexionX x(session.affichage());
    ASSERT_TRUE(x.ouverte());
    const auto principale = xcb_window_t(fenetre.toULong());
    // The remote's "Afficher" button at its design place (twips 3270, 3742 in the full form)
    // opens the media pane, whose live view plays the selected channel.
    x.cliquer(principale, QPoint(218, 249));
    xcb_window_t video = 0;
    ASSERT_TRUE(attendreQueParPas([&] { return (video = x.fenetreVideo(principale)) != 0; }, 30000, 100))
        << "the embedded view's window did not show\n"
        << sorties().toStdString();

    QImage image;
    int couleurs = 0;
    ASSERT_TRUE(attendreQueParPas(
        [&] {
            image = x.image(video);
            couleurs = nombreDeCouleurs(image);
            return couleurs > 20 && barresDeCouleurs(image);
        },
        40000, 200))
        << "the view's window holds " << (image.isNull() ? "no readable picture" : "no test pattern") << " ("
        << couleurs << " colours)\n"
        << sorties().toStdString();
    // Once our waiting picture has gone, the main window shows it too: nothing covers it.
    const QRect place = x.placeDans(video, principale);
    ASSERT_FALSE(place.isEmpty());
    EXPECT_TRUE(attendreQueParPas([&] { return barresDeCouleurs(x.image(principale).copy(place)); }, 20000, 200))
        << "the main window does not show the view's picture at " << place.x() << "," << place.y();

    // It ends as under any X11 session.
    programme.terminate();
    ASSERT_TRUE(attendreFin(programme, 15000));
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme.exitCode(), 0);
}
