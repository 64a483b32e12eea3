// The real program recording from the simulated box with the real vlc, ended the ways a
// close cannot prepare for: its display goes, or it is killed.
#include "support/Attente.h"
#include "support/Fichiers.h"
#include "support/BancReel.h"
#include "support/FauxBoitier.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {
QByteArray lire(const QString& chemin)
{
    return lireFichier(chemin);
}

void ecrire(const QString& chemin, const QByteArray& texte)
{
    // A failed write counts as a fatal failure of the test, but it returns only from this helper,
    // so the caller goes on running.
    ASSERT_TRUE(ecrireFichier(chemin, texte));
}

// The pids of the players the pid file lists, with their role.
QList<QPair<qint64, QString>> joueurs(const QString& fichierPids)
{
    QList<QPair<qint64, QString>> l;
    // Each line is split on spaces. A line such as "1234 x" gives (1234, "x") and any third field
    // is ignored. Lines with fewer than two fields are skipped, such as the empty piece after the
    // final newline, and a first field that is not a number becomes pid 0.
    for (const QByteArray& ligne : lire(fichierPids).split('\n')) {
        const QList<QByteArray> champs = ligne.split(' ');
        if (champs.size() >= 2)
            l.append({champs[0].toLongLong(), QString::fromUtf8(champs[1])});
    }
    return l;
}

class FermetureReelle : public testing::Test {
protected:
    void SetUp() override
    {
        // The test is skipped when run with an effective user id of root.
        if (::geteuid() == 0)
            GTEST_SKIP() << "vlc refuses to run as root";
        if (QStandardPaths::findExecutable("vlc").isEmpty() || QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "vlc and Xvfb are installed by scripts/install-deps";
        // The fake box has to be running and serving media before the program starts, because the
        // playlist points at its streams.
        ASSERT_TRUE(boitier.demarre());
        ASSERT_TRUE(boitier.attendreMedia(30000));
        // A display of its own, never the one the other tests share: this one is killed.
        affichage.setProgram("Xvfb");
        // With -displayfd 1, Xvfb picks a free display number and writes it to its standard
        // output, which is read below as the line that gives the DISPLAY.
        affichage.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        affichage.start();
        ASSERT_TRUE(affichage.waitForStarted(5000));
        ASSERT_TRUE(attendreQue([this] { return affichage.canReadLine(); }, 20000)) << "Xvfb gave no display";
        const QString numero = QString::fromLatin1(affichage.readLine()).trimmed();
        ASSERT_FALSE(numero.isEmpty());

        // The program gets the test's environment with its own display, a temporary home, the fake
        // box's addresses and a free settings port. QT_QPA_PLATFORM is removed so that no platform
        // set for the test process replaces the X display.
        env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", ":" + numero);
        env.insert("KELMOR_HOME", home.path());
        env.insert("KELMOR_BOX", boitier.hote());
        env.insert("KELMOR_SITE", boitier.hote() + "/site");
        env.insert("KELMOR_PLAYER_HOST", "127.0.0.1");
        env.insert("KELMOR_PORT_REGLAGES", QString::number(portLibre()));
        env.remove("QT_QPA_PLATFORM");

        // For each channel there is an EXTINF line and then a URL from the fake box. For example,
        // 2 gives "#EXTINF:0,2 - France 2" followed by the box's /stream/2.ts.
        QByteArray liste = "#EXTM3U\n";
        const QList<QPair<int, QByteArray>> chaines{{2, "France 2"}, {3, "Télé Bleue"}};
        for (const auto& [numero, nom] : chaines)
            liste += "#EXTINF:0," + QByteArray::number(numero) + " - " + nom + "\n" +
                     boitier.url(QString("/stream/%1.ts").arg(numero)).toUtf8() + "\n";
        ecrire(home.path() + "/Kelmor.cfg", liste);
        // A scheduled recording of Télé Bleue under way from the first tick, France 2 selected.
        const QDateTime maintenant = QDateTime::currentDateTime();
        // If it is 14:00, the entry reads "[A] <today> 13:58 - 14:20 > Télé Bleue (1)", so the
        // recording window began two minutes ago and lasts twenty more.
        const QString entree = "[A] " + maintenant.addSecs(-120).toString("dd/MM/yyyy hh:mm") + " - " +
                               maintenant.addSecs(1200).toString("hh:mm") + " > Télé Bleue (1)";
        // RECP is the temporary home with a trailing slash, which is where lancerEtEnregistrer
        // looks for a "Kelmor *" file.
        ecrire(home.path() + "/Kelmor.ini",
               "TRAN=0\nCHA0=1\nCHA1=France 2\nRECP=" + home.path().toUtf8() + "/\nPROG=" + entree.toUtf8() + "\n");
    }

    void TearDown() override
    {
        // Leftovers are killed in this order: the program, then each pid last read from the pid
        // file that is still running, then Xvfb. This way a failed test leaves no process behind.
        if (programme.state() != QProcess::NotRunning) {
            programme.kill();
            programme.waitForFinished(3000);
        }
        for (const auto& [pid, role] : vus)
            if (processusActif(pid))
                ::kill(pid_t(pid), SIGKILL);
        if (affichage.state() != QProcess::NotRunning) {
            affichage.kill();
            affichage.waitForFinished(3000);
        }
    }

    // Starts the program and waits for its recorder to write the recording.
    void lancerEtEnregistrer()
    {
        programme.setProcessEnvironment(env);
        programme.setProgram(QStringLiteral(KELMOR_BINARY_DIR) + "/kelmor");
        programme.start();
        ASSERT_TRUE(programme.waitForStarted(5000));
        ASSERT_TRUE(attendreQue(
            [this] {
                // The pid file is read again on each poll and kept in vus, so aucunJoueur and
                // TearDown use the last list read. A missing or empty file keeps the wait going.
                vus = joueurs(home.path() + "/Kelmor.pids");
                return !vus.isEmpty();
            },
            20000))
            << "no recorder started";
        ASSERT_TRUE(attendreQue(
            [this] {
                const QStringList f = QDir(home.path()).entryList({"Kelmor *"}, QDir::Files);
                // Only the first matching file in the listing is checked, and it must have a
                // non-zero size.
                return !f.isEmpty() && QFileInfo(home.path() + "/" + f[0]).size() > 0;
            },
            20000))
            << "the recording does not grow";
    }

    bool aucunJoueur() const
    {
        // This is also true when vus is empty.
        for (const auto& [pid, role] : vus)
            if (processusActif(pid))
                return false;
        return true;
    }

    FauxBoitier boitier;
    QTemporaryDir home;
    QProcess affichage;
    QProcessEnvironment env;
    QProcess programme;
    QList<QPair<qint64, QString>> vus;
};
}  // namespace

TEST_F(FermetureReelle, ADisplayThatGoesEndsTheProgramWithItsCloseAndLeavesNoPlayer)
{
    lancerEtEnregistrer();
    // A channel chosen just before: the keyboard moves the channel list's selection.
    QProcess touche;
    touche.setProcessEnvironment(env);
    // xdotool waits for a visible window of the program's pid whose title starts with "Kelmor - ",
    // focuses it and sends Down. This moves the selection from France 2 to Télé Bleue, which the
    // ini must then hold.
    touche.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(programme.processId()),
                             "--name", "^Kelmor - ", "windowfocus", "--sync", "key", "Down"});
    ASSERT_TRUE(attendreFin(touche, 20000));

    // The display is taken away while the recording is under way.
    affichage.kill();
    ASSERT_TRUE(attendreFin(programme, 10000)) << "the program outlived its display";
    EXPECT_TRUE(attendreQue([this] { return aucunJoueur(); }, 5000)) << "a player outlived the program";
    // With the pid and lock files gone, the program ran its close before ending.
    EXPECT_FALSE(QFile::exists(home.path() + "/Kelmor.pids"));
    EXPECT_FALSE(QFile::exists(home.path() + "/Kelmor.lock"));
    const QByteArray ini = lire(home.path() + "/Kelmor.ini");
    EXPECT_TRUE(ini.contains("\nCHA1=Télé Bleue\n")) << ini.toStdString();
    // The running entry is saved as the close found it.
    EXPECT_TRUE(ini.contains("\nPROG=[E] ")) << ini.toStdString();
}

TEST_F(FermetureReelle, AKilledProgramTakesItsPlayersWithIt)
{
    lancerEtEnregistrer();
    ASSERT_FALSE(aucunJoueur());
    ::kill(pid_t(programme.processId()), SIGKILL);
    ASSERT_TRUE(attendreFin(programme, 10000));
    EXPECT_TRUE(attendreQue([this] { return aucunJoueur(); }, 5000)) << "a player outlived the program";
}
