#include "platform/reel/LecteursVlc.h"
#include "platform/reel/RegistreLecteurs.h"
#include "support/Attente.h"
#include "support/Fichiers.h"
#include "support/AttenteLecteurs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Last number VLC printed for that pattern, -1 when none.
int dernierNombre(const QString& texte, const QString& motif)
{
    // Each match overwrites the one before, so the later of two numbers wins. It stays -1 on an
    // empty reply, which is what an unanswered command gives.
    int valeur = -1;
    // The pattern must hold one capture group, which is the group that is converted.
    auto it = QRegularExpression(motif).globalMatch(texte);
    while (it.hasNext())
        valeur = it.next().captured(1).toInt();
    return valeur;
}

int volume(LecteursVlc& l, RoleLecteur r)
{
    // The minus sign is allowed in the capture, so a negative reading still parses as a number
    // instead of being skipped.
    return dernierNombre(commandeAttendue(l, r, "volume"), R"(audio volume: (-?\d+))");
}

int temps(LecteursVlc& l, RoleLecteur r)
{
    // Only a bare number standing alone on its line is taken, with an optional carriage return.
    // Digits inside other text of the reply are not taken.
    return dernierNombre(commandeAttendue(l, r, "get_time"), R"((?:^|\n)(\d+)\r?\n)");
}

bool joue(LecteursVlc& l, RoleLecteur r)
{
    // Only a whole line reading 1 counts. A 0, a 10, or a 1 inside other text does not.
    return commandeAttendue(l, r, "is_playing").contains(QRegularExpression(R"((^|\n)1\r?\n)"));
}

bool enPause(LecteursVlc& l, RoleLecteur r)
{
    // The test treats this phrase in the status reply as the only sign that the player is paused.
    return commandeAttendue(l, r, "status").contains("Type 'pause' to continue.");
}

// Whether that process is stopped (SIGSTOP).
bool arrete(qint64 pid)
{
    // A process that is gone has no stat file, so the open fails and the result is false.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray stat = f.readAll();
    // The command name sits in parentheses and may itself hold spaces or ')'. The last ')' is
    // searched for so that the state letter is found after it. For example, in "1234 (vlc) T 1
    // ...", fin is 9 and byte 11 is 'T'.
    const qsizetype fin = stat.lastIndexOf(')');
    return fin > 0 && stat.size() > fin + 2 && stat[fin + 2] == 'T';
}

// The report of one keystroke, as it comes: its value, when, and how many times.
struct Touche {
    // Stays empty until the report comes, so "no answer yet" can be told apart from a false
    // report.
    std::optional<bool> recu;
    // Counts the calls, so a report that arrives twice shows up as 2.
    int fois = 0;
    // Milliseconds from the send to the report; -1 until the first report.
    qint64 apresMs = -1;
};
// Sends the key and returns at once. The callback writes through shared pointers, which the lambda
// copies, so the record outlives this frame and can be polled while the event loop runs.
std::shared_ptr<Touche> envoyer(LecteursVlc& l, RoleLecteur r, const QString& action)
{
    auto t = std::make_shared<Touche>();
    auto chrono = std::make_shared<QElapsedTimer>();
    // Started before the call, so apresMs includes any time LecteursVlc spends waiting for the
    // player.
    chrono->start();
    l.envoyerTouche(r, action, Suite<bool>([t, chrono](bool recu) {
        t->recu = recu;
        ++t->fois;
        t->apresMs = chrono->elapsed();
    }));
    return t;
}

// The same for closes.
struct Fin {
    int fois = 0;
    qint64 apresMs = -1;
};
// Takes the close as a function, so the same tracking serves fermer on one role and fermerTous.
std::shared_ptr<Fin> suivre(std::function<void(Suite<>)> fermer)
{
    auto f = std::make_shared<Fin>();
    auto chrono = std::make_shared<QElapsedTimer>();
    chrono->start();
    fermer(Suite<>([f, chrono] {
        ++f->fois;
        f->apresMs = chrono->elapsed();
    }));
    return f;
}

// Gives an empty string for a missing file, which the tests compare against directly.
QString lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}

class LecteursVlcE2E : public testing::Test {
protected:
    // Builds the stream once for all tests. It uses the testsrc2 picture and a sine tone, 20
    // seconds long, encoded as MPEG-2 video with MP2 audio in MPEG-TS. If ffmpeg is missing or
    // fails, x.ts is absent and SetUp stops every test.
    static void SetUpTestSuite()
    {
        medias_ = std::make_unique<QTemporaryDir>();
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25",
                                "-f", "lavfi", "-i", "sine", "-t", "20", "-c:v", "mpeg2video", "-c:a", "mp2",
                                "-f", "mpegts", medias_->filePath("x.ts")});
        // Waits at most 60 s for the encode.
        ffmpeg.waitForFinished(60000);
    }
    // Removes the shared folder and its stream after the last test.
    static void TearDownTestSuite() { medias_.reset(); }

    void SetUp() override
    {
        // vlc refuses to start as root, so every test here is skipped rather than failed.
        if (::geteuid() == 0)
            GTEST_SKIP() << "vlc refuses to run as root: run the end-to-end tests as an unprivileged user";
        ASSERT_TRUE(QFile::exists(ts())) << "ffmpeg did not make the test stream";
        ASSERT_TRUE(dossier_.isValid());
    }

    static QString ts() { return medias_->filePath("x.ts"); }
    // Arguments for a hidden player. The dummy interface, video and audio give no window or sound,
    // and --no-one-instance makes each start its own process. The "--" keeps the target from being
    // read as an option.
    static QStringList cache(const QString& cible)
    {
        return {"-I", "dummy", "--no-one-instance", "--vout=dummy", "--aout=dummy", "--", cible};
    }

    // Shared by every test of the suite; it lives from SetUpTestSuite to TearDownTestSuite.
    static std::unique_ptr<QTemporaryDir> medias_;
    // Fresh for each test; it is the folder LecteursVlc is given, where its pid file goes.
    QTemporaryDir dossier_;
};
std::unique_ptr<QTemporaryDir> LecteursVlcE2E::medias_;

TEST_F(LecteursVlcE2E, VisiblePlayerTakesKeysAndClosesForGood)
{
    const RoleLecteur R = RoleLecteur::Regarder;
    // Snapshots land in this folder through --snapshot-path, so a new vlcsnap-* file proves that
    // the snapshot key acted.
    const QString photos = dossier_.filePath("photos");
    QDir().mkpath(photos);
    LecteursVlc lecteurs(dossier_.path());

    ASSERT_TRUE(lecteurs.demarrer(R, "vlc", {"--no-one-instance", "--no-qt-privacy-ask",
                                             "--snapshot-path=" + photos, "--", ts()}));
    const qint64 pid = lecteurs.pid(R);
    const QString socket = lecteurs.cheminSocket(R);
    // The socket name is the object's prefix, then the role name and a dash, then a token.
    EXPECT_TRUE(QFileInfo(socket).fileName().startsWith(lecteurs.prefixeSockets() + "Regarder-"));
    EXPECT_TRUE(lecteurs.enCours(R));
    EXPECT_FALSE(lecteurs.aucunEnCours());
    EXPECT_TRUE(processusActif(pid));
    // The token is the last dash-separated field of the base name. It is the third field written
    // on the player's pid-file line.
    const QString jeton = QFileInfo(socket).completeBaseName().section('-', -1);
    // One line per player: its pid, its role name and its token, then a newline.
    EXPECT_EQ(lire(lecteurs.fichierPids()), QString("%1 Regarder %2\n").arg(pid).arg(jeton));
    // Up to 15 s for vlc to open the stream on a loaded machine.
    ASSERT_TRUE(attendreQue([&] { return joue(lecteurs, R); }, 15000));

    // Volume up, as the Ctrl+Up key of the remote does. The key only acts once the audio
    // output is up (a loaded machine takes a while): until then the volume reads 0.
    ASSERT_TRUE(attendreQue([&] { return volume(lecteurs, R) > 0; }, 15000));
    // The reading taken after the audio is up, so the raise that follows is measured from a real
    // value.
    const int avant = volume(lecteurs, R);
    EXPECT_TRUE(toucheAttendue(lecteurs, R, "key-vol-up"));
    EXPECT_TRUE(attendreQue([&] { return volume(lecteurs, R) > avant; }, 10000));

    // The key takes once a picture is out; a loaded machine may need it again.
    const auto photo = [&] { return !QDir(photos).entryList({"vlcsnap-*"}, QDir::Files).isEmpty(); };
    bool prise = false;
    // At most four tries of 5 s each.
    for (int essai = 0; essai < 4 && !prise; ++essai) {
        EXPECT_TRUE(toucheAttendue(lecteurs, R, "key-snapshot"));
        prise = attendreQue(photo, 5000);
    }
    EXPECT_TRUE(prise) << "no snapshot after four snapshot keys";

    // A second command smuggled after a line break never reaches the player.
    EXPECT_FALSE(toucheAttendue(lecteurs, R, "key-vol-up\nquit"));
    EXPECT_EQ(commandeAttendue(lecteurs, R, "status\nquit"), "");
    laisserTourner(500);
    EXPECT_TRUE(lecteurs.enCours(R));

    EXPECT_TRUE(toucheAttendue(lecteurs, R, "key-play-pause"));
    EXPECT_TRUE(attendreQue([&] { return enPause(lecteurs, R); }, 5000));
    // The clock read once the player is paused. It must not move during the next 2 s.
    const int arret = temps(lecteurs, R);
    laisserTourner(2000);
    EXPECT_EQ(temps(lecteurs, R), arret) << "the paused player's clock moved";
    EXPECT_TRUE(toucheAttendue(lecteurs, R, "key-play-pause"));
    // After the second play-pause key the clock passes the paused reading again.
    EXPECT_TRUE(attendreQue([&] { return temps(lecteurs, R) > arret; }, 5000));

    // The close returns at once; the player no longer counts from then on.
    QElapsedTimer chrono;
    chrono.start();
    // fermer must return before the player ends, with the report still to come.
    const auto fin = suivre([&](Suite<> f) { lecteurs.fermer(R, std::move(f)); });
    EXPECT_LT(chrono.elapsed(), kAppelImmediatMs) << "the close waited for the player";
    // The report is never made inside fermer itself.
    EXPECT_EQ(fin->fois, 0) << "told inside the call";
    EXPECT_FALSE(lecteurs.enCours(R));
    EXPECT_TRUE(lecteurs.aucunEnCours());
    // The role forgets its socket path at once, before the player has gone.
    EXPECT_EQ(lecteurs.cheminSocket(R), "");
    ASSERT_TRUE(attendreQue([&] { return fin->fois > 0; }, 6000));
    // Well under the bound: a player that quits on request is reported as soon as it ends.
    EXPECT_LT(fin->apresMs, 2900) << "a player that quits when asked is not waited for to the bound";
    EXPECT_FALSE(processusActif(pid));
    EXPECT_FALSE(QFile::exists(socket));
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
    // With the role closed, a key finds no player and fails.
    EXPECT_FALSE(toucheAttendue(lecteurs, R, "key-vol-up"));
    laisserTourner(200);
    // 200 ms later there is still exactly one report, not a second.
    EXPECT_EQ(fin->fois, 1);
}

TEST_F(LecteursVlcE2E, HiddenPlayersAreDrivenReplacedAndForgottenWhenTheyQuit)
{
    const RoleLecteur F = RoleLecteur::Fichier;
    const RoleLecteur E = RoleLecteur::Enregistreur;
    LecteursVlc lecteurs(dossier_.path());

    // A hidden player of the file role.
    ASSERT_TRUE(lecteurs.demarrer(F, "vlc", cache(ts())));
    const qint64 premier = lecteurs.pid(F);
    const QString premierSocket = lecteurs.cheminSocket(F);
    ASSERT_TRUE(attendreQue([&] { return joue(lecteurs, F); }, 15000));
    EXPECT_TRUE(toucheAttendue(lecteurs, F, "key-play-pause"));
    EXPECT_TRUE(attendreQue([&] { return enPause(lecteurs, F); }, 5000));
    const int arret = temps(lecteurs, F);
    laisserTourner(2000);
    EXPECT_EQ(temps(lecteurs, F), arret);
    // A key to a role with no player fails instead of waiting.
    EXPECT_FALSE(toucheAttendue(lecteurs, E, "key-play-pause")) << "no player has that role";

    // A new player of the same role replaces the running one, which goes in the
    // background: the new one has a socket of its own and takes keys meanwhile.
    QElapsedTimer chrono;
    chrono.start();
    // Starting the same role again must not wait for the running player to end.
    ASSERT_TRUE(lecteurs.demarrer(F, "vlc", cache(ts())));
    EXPECT_LT(chrono.elapsed(), kAppelImmediatMs) << "the start waited for the player it replaces";
    const qint64 second = lecteurs.pid(F);
    EXPECT_NE(second, premier);
    // The replacement gets a socket path of its own, so keys go to the new player while the old
    // one is still leaving.
    EXPECT_NE(lecteurs.cheminSocket(F), premierSocket);
    EXPECT_TRUE(processusActif(second));
    EXPECT_TRUE(toucheAttendue(lecteurs, F, "key-vol-up"));
    // The old player ends within 5 s. departsEnCours, the count of players on their way out, then
    // falls to 0, and the old socket file is gone.
    EXPECT_TRUE(attendreQue([&] { return !processusActif(premier); }, 5000));
    EXPECT_TRUE(attendreQue([&] { return lecteurs.departsEnCours() == 0; }, 5000));
    EXPECT_FALSE(QFile::exists(premierSocket));

    ASSERT_TRUE(lecteurs.demarrer(E, "vlc", cache(ts())));
    const qint64 enregistreur = lecteurs.pid(E);
    const auto jeton = [&](RoleLecteur r) { return QFileInfo(lecteurs.cheminSocket(r)).completeBaseName().section('-', -1); };
    // Both running players are listed, in the order they were started.
    EXPECT_EQ(lire(lecteurs.fichierPids()), QString("%1 Fichier %2\n%3 Enregistreur %4\n")
                                                .arg(second).arg(jeton(F)).arg(enregistreur).arg(jeton(E)));

    // A player that quits by itself is no longer counted.
    ASSERT_TRUE(attendreQue([&] { return joue(lecteurs, F); }, 15000));
    // The reply is not checked; the player quits on its own.
    commandeAttendue(lecteurs, F, "quit", 500);
    // A player that quits by itself is dropped from the count, and its line leaves the pid file.
    EXPECT_TRUE(attendreQue([&] { return !lecteurs.enCours(F); }, 5000));
    EXPECT_FALSE(lecteurs.aucunEnCours());
    EXPECT_EQ(lire(lecteurs.fichierPids()), QString("%1 Enregistreur %2\n").arg(enregistreur).arg(jeton(E)));

    EXPECT_TRUE(fermetureAttendue(lecteurs));
    EXPECT_TRUE(lecteurs.aucunEnCours());
    EXPECT_FALSE(processusActif(enregistreur));
    // With no player left, the pid file itself is removed.
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
}

TEST_F(LecteursVlcE2E, ThePlayersSocketIsInAFolderOfTheUserAloneAndGoesWhenThePlayerDies)
{
    const RoleLecteur F = RoleLecteur::Fichier;
    LecteursVlc lecteurs(dossier_.path());
    ASSERT_TRUE(lecteurs.demarrer(F, "vlc", cache(ts())));
    const QString socket = lecteurs.cheminSocket(F);
    ASSERT_TRUE(attendreQue([&] { return joue(lecteurs, F); }, 15000));
    // lstat does not follow links, so the folder found must itself be a directory.
    struct stat dossier {}, fichier {};
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(socket).absolutePath()).constData(), &dossier), 0);
    EXPECT_TRUE(S_ISDIR(dossier.st_mode));
    EXPECT_EQ(dossier.st_uid, ::getuid());
    // Only the user's permission bits, 0700: no access for group or others.
    EXPECT_EQ(dossier.st_mode & 0777, 0700u);
    ASSERT_EQ(::lstat(QFile::encodeName(socket).constData(), &fichier), 0);
    EXPECT_TRUE(S_ISSOCK(fichier.st_mode));

    // Killed from outside (as a crash would end it): the player cannot remove its socket.
    ::kill(pid_t(lecteurs.pid(F)), SIGKILL);
    ASSERT_TRUE(attendreQue([&] { return !lecteurs.enCours(F); }, 5000));
    // exists() follows links, so isSymLink() is checked as well to catch a dangling link left at
    // the path.
    EXPECT_FALSE(QFileInfo(socket).exists() || QFileInfo(socket).isSymLink()) << socket.toStdString();
    EXPECT_TRUE(lecteurs.aucunEnCours());
}

TEST_F(LecteursVlcE2E, AKeyIsTakenOnlyWhenThePlayerAnswers)
{
    const RoleLecteur F = RoleLecteur::Fichier;
    LecteursVlc lecteurs(dossier_.path());

    // Sent right after the start, while the player does not listen yet: it waits for it.
    ASSERT_TRUE(lecteurs.demarrer(F, "vlc", cache(ts())));
    const qint64 pid = lecteurs.pid(F);
    // Sent before vlc listens: the send waits for the socket, and the report, once it comes, is
    // true.
    const auto premiere = envoyer(lecteurs, F, "key-vol-up");
    EXPECT_EQ(premiere->fois, 0) << "told inside the call";
    ASSERT_TRUE(attendreQue([&] { return premiere->fois > 0; }, 5000));
    EXPECT_EQ(premiere->recu, std::optional<bool>(true));

    // Several keys on their way at once: the player serves them one after the other.
    std::vector<std::shared_ptr<Touche>> touches;
    // Four keys in flight at once; each one must get its own true report.
    for (int i = 0; i < 4; ++i)
        touches.push_back(envoyer(lecteurs, F, "key-vol-down"));
    ASSERT_TRUE(attendreQue([&] {
        return std::all_of(touches.begin(), touches.end(), [](const auto& t) { return t->fois > 0; });
    }, 8000));
    for (const auto& t : touches)
        EXPECT_EQ(t->recu, std::optional<bool>(true));

    // A hung player still takes the connection (the kernel queues it) but never answers.
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    // Waits until /proc shows state T, so the key is surely sent to a stopped player.
    ASSERT_TRUE(attendreQue([&] { return arrete(pid); }, 2000));
    const auto sourde = envoyer(lecteurs, F, "key-play-pause");
    ASSERT_TRUE(attendreQue([&] { return sourde->fois > 0; }, 5000));
    // Reported false after about kAttenteToucheMs: no earlier than 100 ms before it, and less than
    // 1 s after it.
    EXPECT_EQ(sourde->recu, std::optional<bool>(false));
    EXPECT_GE(sourde->apresMs, LecteursVlc::kAttenteToucheMs - 100);
    EXPECT_LT(sourde->apresMs, LecteursVlc::kAttenteToucheMs + 1000);

    // Woken up, it answers again.
    ASSERT_EQ(::kill(pid_t(pid), SIGCONT), 0);
    laisserTourner(300);
    EXPECT_TRUE(toucheAttendue(lecteurs, F, "key-vol-up"));
    laisserTourner(200);
    // Each of the two keys is reported exactly once.
    EXPECT_EQ(premiere->fois + sourde->fois, 2) << "a report came twice";
    EXPECT_TRUE(fermetureAttendue(lecteurs));
}

TEST_F(LecteursVlcE2E, AHungPlayerIsKilledAtTheBoundAndEveryCloseIsToldOnce)
{
    const RoleLecteur F = RoleLecteur::Fichier;
    const RoleLecteur E = RoleLecteur::Enregistreur;
    LecteursVlc lecteurs(dossier_.path());
    ASSERT_TRUE(lecteurs.demarrer(F, "vlc", cache(ts())));
    ASSERT_TRUE(lecteurs.demarrer(E, "vlc", cache(ts())));
    const qint64 fichier = lecteurs.pid(F), enregistreur = lecteurs.pid(E);
    const QString socketFige = lecteurs.cheminSocket(E);
    ASSERT_TRUE(attendreQue([&] { return joue(lecteurs, F) && joue(lecteurs, E); }, 15000));
    // Only the recording player is stopped; the file player still answers.
    ASSERT_EQ(::kill(pid_t(enregistreur), SIGSTOP), 0);
    ASSERT_TRUE(attendreQue([&] { return arrete(enregistreur); }, 2000));

    // Four closes at once: one per player, one of every player, one of a role with none.
    const auto finFichier = suivre([&](Suite<> f) { lecteurs.fermer(F, std::move(f)); });
    const auto finFige = suivre([&](Suite<> f) { lecteurs.fermer(E, std::move(f)); });
    const auto finTous = suivre([&](Suite<> f) { lecteurs.fermerTous(std::move(f)); });
    const auto finAucun = suivre([&](Suite<> f) { lecteurs.fermer(RoleLecteur::Regarder, std::move(f)); });
    EXPECT_EQ(finFichier->fois + finFige->fois + finTous->fois + finAucun->fois, 0) << "told inside the call";
    EXPECT_TRUE(lecteurs.aucunEnCours());
    // Both players are on their way out while no role is running any more.
    EXPECT_EQ(lecteurs.departsEnCours(), 2);
    // Still listed while on their way out: a crash now leaves the next run something to close.
    EXPECT_EQ(lire(lecteurs.fichierPids()).count('\n'), 2);

    // A close with nothing to close is reported within 1 s.
    ASSERT_TRUE(attendreQue([&] { return finAucun->fois > 0; }, 1000));
    ASSERT_TRUE(attendreQue([&] { return finFichier->fois > 0; }, 5000));
    // The file player quits on request, well under the bound.
    EXPECT_LT(finFichier->apresMs, 2900);
    EXPECT_FALSE(processusActif(fichier));
    // The close of the hung role and fermerTous both wait on the hung player.
    EXPECT_EQ(finFige->fois + finTous->fois, 0) << "told while the hung player is still there";

    // The hung player is killed at the bound, then the closes that wait for it are told.
    ASSERT_TRUE(attendreQue([&] { return finTous->fois > 0 && finFige->fois > 0; }, 6000));
    // The hung player's close is reported only after the polite wait, and within the polite plus
    // forced waits with 500 ms to spare.
    EXPECT_GE(finFige->apresMs, LecteursVlc::kAttentePolieMs - 50);
    EXPECT_LT(finFige->apresMs, LecteursVlc::kAttentePolieMs + LecteursVlc::kAttenteForceeMs + 500);
    EXPECT_FALSE(processusActif(enregistreur));
    // The socket of a killed player is removed on its behalf.
    EXPECT_FALSE(QFile::exists(socketFige)) << "the killed player's socket is left behind";
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
    // No departure is left once the forced kill has ended the hung player.
    EXPECT_EQ(lecteurs.departsEnCours(), 0);

    // After another 300 ms each of the four closes has been reported exactly once.
    laisserTourner(300);
    EXPECT_EQ(finFichier->fois, 1);
    EXPECT_EQ(finFige->fois, 1);
    EXPECT_EQ(finTous->fois, 1);
    EXPECT_EQ(finAucun->fois, 1);
}

TEST_F(LecteursVlcE2E, LeftoversOfAnEarlierRunCloseButNothingElse)
{
    // Pid of a player started by an object that no longer exists.
    qint64 reste = 0;
    {
        // The object is destroyed at the end of this scope. Its player keeps running, and its line
        // stays in the pid file.
        LecteursVlc precedent(dossier_.path());
        ASSERT_TRUE(precedent.demarrer(RoleLecteur::Enregistreur, "vlc", cache(ts())));
        reste = precedent.pid(RoleLecteur::Enregistreur);
        ASSERT_TRUE(attendreQue([&] { return joue(precedent, RoleLecteur::Enregistreur); }, 15000));
    }
    ASSERT_TRUE(processusActif(reste)) << "the player must outlive the object that started it";

    qint64 etranger = 0;
    // A process that LecteursVlc never started, added to the pid file with only a pid and a role.
    // It must survive the leftover close.
    ASSERT_TRUE(QProcess::startDetached("sleep", {"60"}, QString(), &etranger));
    {
        QFile f(dossier_.filePath("Kelmor.pids"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray::number(etranger) + " Regarder\n");
    }

    LecteursVlc lecteurs(dossier_.path());
    QElapsedTimer chrono;
    chrono.start();
    // fermerRestes returns at once; the ending happens later, from the event loop.
    lecteurs.fermerRestes();
    EXPECT_LT(chrono.elapsed(), kAppelImmediatMs) << "the leftovers' close held its caller";
    EXPECT_TRUE(lecteurs.aucunEnCours());
    // The earlier run's player ends, and the pid file is removed once nothing of ours is left.
    EXPECT_TRUE(attendreQue([&] { return !processusActif(reste); }, 5000));
    EXPECT_TRUE(attendreQue([&] { return !QFile::exists(lecteurs.fichierPids()); }, 2000));
    EXPECT_TRUE(processusActif(etranger));

    ::kill(pid_t(etranger), SIGKILL);
}

// A stand-in player: it notes what it was given, then ends by itself a moment later. The
// file player writes its errors nowhere; a watching player into a pipe of its own.
TEST(LecteursVlcProcessus, APlayerHasItsOwnSessionNoFileOfOursAndIsReapedWhenItEnds)
{
    // Both roles are checked: the file player's error output goes to /dev/null, and the watching
    // player's goes to a pipe.
    for (const RoleLecteur role : {RoleLecteur::Fichier, RoleLecteur::Regarder}) {
        SCOPED_TRACE(nomRole(role).toStdString());
        QTemporaryDir dossier;
        ASSERT_TRUE(dossier.isValid());
        const QString script = dossier.filePath("lecteur");
        {
            QFile f(script);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The script lists its open descriptors, each as number and target sorted by number,
            // and notes field 6 of its stat, the session id. The list is renamed into place last,
            // so the test never reads it half written.
            f.write("#!/bin/sh\n"
                    "d=$(dirname \"$0\")\n"
                    "find /proc/$$/fd -mindepth 1 -printf '%f %l\\n' | sort -n > \"$d/fichiers.tmp\"\n"
                    "cut -d' ' -f6 /proc/$$/stat > \"$d/session\"\n"
                    "mv \"$d/fichiers.tmp\" \"$d/fichiers\"\n"
                    "sleep 1\n");
            f.close();
            // The owner may run it; nobody else may touch it.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // A pipe that a careless start would hand down to the player.
        int tube[2];
        // Made in the test process before the start: the player must not inherit it.
        ASSERT_EQ(::pipe(tube), 0);
        struct stat infos {};
        // The inode names the pipe as pipe:[inode] in the player's descriptor list.
        ASSERT_EQ(::fstat(tube[0], &infos), 0);

        qint64 pid = 0;
        {
            LecteursVlc lecteurs(dossier.path());
            ASSERT_TRUE(lecteurs.demarrer(role, script, {"--", "x.ts"}));
            pid = lecteurs.pid(role);
            // The object is destroyed once the script has written its list; the player lives on.
            ASSERT_TRUE(attendreQue([&] { return QFile::exists(dossier.filePath("fichiers")); }, 10000));
        }  // the player outlives the object that started it
        ::close(tube[0]);
        ::close(tube[1]);

        // Session id equal to the pid: the player leads a session of its own.
        EXPECT_EQ(lire(dossier.filePath("session")).trimmed(), QString::number(pid));
        const QStringList fichiers = lire(dossier.filePath("fichiers")).split('\n', Qt::SkipEmptyParts);
        // Descriptors 0 and 1 both point to /dev/null.
        EXPECT_EQ(fichiers.mid(0, 2), (QStringList{"0 /dev/null", "1 /dev/null"}));
        ASSERT_GE(fichiers.size(), 3);
        if (role == RoleLecteur::Fichier)
            EXPECT_EQ(fichiers[2], "2 /dev/null");
        else
            EXPECT_TRUE(fichiers[2].startsWith("2 pipe:[")) << fichiers[2].toStdString();
        // The test's pipe, found by its inode, is nowhere in the list.
        EXPECT_FALSE(fichiers.join('\n').contains(QString("pipe:[%1]").arg(infos.st_ino))) << fichiers.join(' ').toStdString();
        // Nothing else of ours: no pipe, no socket.
        for (const QString& f : fichiers.mid(3))
            EXPECT_FALSE(f.contains("pipe:") || f.contains("socket:")) << f.toStdString();

        // Ended, then reaped by the event loop: no zombie is left.
        EXPECT_TRUE(attendreQue([&] { return !QFile::exists(QString("/proc/%1").arg(pid)); }, 10000))
            << "the ended player stays a zombie";
    }
}

namespace {
// A stand-in player: a shell script, our control socket among its arguments like vlc's.
QString scriptLecteur(const QTemporaryDir& dossier, const QString& nom, const QByteArray& corps)
{
    return scriptShell(dossier.path(), nom, corps);
}
}  // namespace

TEST(LecteursVlcProcessus, AReplacedPlayerGoesInTheBackgroundAndStaysListedUntilGone)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // Ignores SIGTERM and loops, so it only ends when killed.
    const QString tetu = scriptLecteur(dossier, "tetu", "trap '' TERM\nwhile :; do sleep 0.1; done\n");
    LecteursVlc lecteurs(dossier.path());
    const RoleLecteur R = RoleLecteur::Regarder;

    ASSERT_TRUE(lecteurs.demarrer(R, tetu, {"--", "x.ts"}));
    const qint64 ancien = lecteurs.pid(R);
    const QString ancienSocket = lecteurs.cheminSocket(R);
    // Gives the first player 300 ms to run before it is replaced.
    laisserTourner(300);
    QElapsedTimer chrono;
    chrono.start();
    ASSERT_TRUE(lecteurs.demarrer(R, tetu, {"--", "x.ts"}));
    EXPECT_LT(chrono.elapsed(), kAppelImmediatMs) << "the start waited for the player it replaces";
    const qint64 nouveau = lecteurs.pid(R);
    EXPECT_NE(nouveau, ancien);
    EXPECT_NE(lecteurs.cheminSocket(R), ancienSocket);
    // Still alive: it ignores the SIGTERM it was sent.
    EXPECT_TRUE(processusActif(ancien));
    EXPECT_EQ(lecteurs.departsEnCours(), 1);
    const QString fichier = lire(lecteurs.fichierPids());
    // The new player's line comes first, and the old one stays listed after it until it is gone.
    EXPECT_TRUE(fichier.startsWith(QString("%1 Regarder ").arg(nouveau))) << fichier.toStdString();
    EXPECT_TRUE(fichier.contains(QString("\n%1 Regarder ").arg(ancien))) << fichier.toStdString();

    // A close of the role also waits for the one still on its way out.
    const auto fin = suivre([&](Suite<> f) { lecteurs.fermer(R, std::move(f)); });
    ASSERT_TRUE(attendreQue([&] { return fin->fois > 0; }, 6000));
    EXPECT_FALSE(processusActif(ancien));
    EXPECT_FALSE(processusActif(nouveau));
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
    EXPECT_FALSE(QFile::exists(ancienSocket));
}

// The real player refuses what it is given (root, or an option VLC 3 does not know): told
// at once, with what it said.
TEST_F(LecteursVlcE2E, AKilledProgramTakesItsPlayersButLeavesTheWatchedRecordingsPlayerRunning)
{
    // Skipped when vlc is not on the PATH.
    const QString vlc = QStandardPaths::findExecutable("vlc");
    if (vlc.isEmpty())
        GTEST_SKIP() << "no vlc";
    // The program starts one real player of that role on the test stream, then is killed outright.
    for (const RoleLecteur role : {RoleLecteur::Enregistreur, RoleLecteur::Regarder, RoleLecteur::Fichier}) {
        SCOPED_TRACE(nomRole(role).toStdString());
        QProcess lanceur;
        lanceur.setWorkingDirectory(QFileInfo(ts()).path());
        lanceur.start(KELMOR_LANCEUR_ORPHELIN, {dossier_.path(), nomRole(role), vlc});
        // Either a line or the launcher's end, within 20 s.
        ASSERT_TRUE(attendreQue([&] { return lanceur.canReadLine() || lanceur.state() == QProcess::NotRunning; }, 20000));
        const qint64 pid = lanceur.readLine().trimmed().toLongLong();
        // A failed read parses as 0, which this rejects.
        ASSERT_GT(pid, 1);
        // Playing by now: vlc has opened the stream.
        ASSERT_TRUE(attendreQue([&] { return QFile(QString("/proc/%1/fd").arg(pid)).exists(); }, 5000));
        laisserTourner(1500);
        ASSERT_TRUE(processusActif(pid));
        ::kill(pid_t(lanceur.processId()), SIGKILL);
        ASSERT_TRUE(attendreFin(lanceur, 5000));
        // Only the file role's player outlives the killed launcher; every other role ends within 5
        // s.
        if (role == RoleLecteur::Fichier) {
            // A recording watched in vlc is the user's own window: it plays on.
            laisserTourner(1500);
            EXPECT_TRUE(processusActif(pid));
            ::kill(pid_t(pid), SIGKILL);
        } else {
            EXPECT_TRUE(attendreQue([&] { return !processusActif(pid); }, 5000)) << "a player outlived its program";
        }
    }
}

TEST(LecteursVlcProcessus, ARealPlayerThatRefusesToStartIsToldWithWhatItSaid)
{
    if (QStandardPaths::findExecutable("vlc").isEmpty())
        GTEST_SKIP() << "no vlc";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    LecteursVlc lecteurs(dossier.path());
    // Failures are collected from the event loop as they are reported.
    std::vector<EchecLecteur> echecs;
    lecteurs.surveillerEchecs(Suite<EchecLecteur>([&](EchecLecteur e) { echecs.push_back(std::move(e)); }));
    // Given arguments it refuses, vlc exits at once and the failure is reported.
    ASSERT_TRUE(lecteurs.demarrer(RoleLecteur::Enregistreur, "vlc",
                                  {"-I", "dummy", "--no-one-instance", "--no-dbus", "--key-fullscreen=x", "--", "x.ts"}));
    ASSERT_TRUE(attendreQue([&] { return !echecs.empty(); }, 10000));
    laisserTourner(500);
    // After a further 500 ms there is still exactly one failure.
    ASSERT_EQ(echecs.size(), 1u);
    EXPECT_EQ(echecs[0].role, RoleLecteur::Enregistreur);
    // As root, vlc refuses before it reads any option, so the expected words change with the user.
    const QString attendu = ::geteuid() == 0 ? "VLC is not supposed to be run as root" : "unknown option";
    EXPECT_TRUE(echecs[0].raison.contains(attendu)) << echecs[0].raison.toStdString();
    EXPECT_FALSE(lecteurs.enCours(RoleLecteur::Enregistreur));
}
