#include "platform/reel/DernieresLignes.h"
#include "platform/reel/LancementProcessus.h"
#include "platform/reel/LecteursVlc.h"
#include "platform/reel/PilotageVlc.h"
#include "platform/reel/RegistreLecteurs.h"
#include "support/Attente.h"
#include "support/Fichiers.h"
#include "support/AttenteLecteurs.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

TEST(LecteursVlc, MissingProgramDoesNotStartOrRegister)
{
    QTemporaryDir dossier;
    LecteursVlc lecteurs(dossier.path());
    // A program that does not exist: demarrer returns false, nothing is registered, and no pid
    // file is written.
    EXPECT_FALSE(lecteurs.demarrer(RoleLecteur::Regarder, dossier.filePath("pas-de-vlc"), {"--", "x.ts"}));
    EXPECT_FALSE(lecteurs.enCours(RoleLecteur::Regarder));
    EXPECT_TRUE(lecteurs.aucunEnCours());
    EXPECT_EQ(lecteurs.cheminSocket(RoleLecteur::Regarder), "");
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));

    // With no player, the reports still come later, from the event loop.
    auto recu = std::make_shared<std::optional<bool>>();
    auto invalide = std::make_shared<std::optional<bool>>();
    auto reponse = std::make_shared<std::optional<QString>>();
    // Three requests with no player: a valid key, an action holding a space, and a command with a
    // 100 ms argument.
    lecteurs.envoyerTouche(RoleLecteur::Regarder, "key-vol-up", Suite<bool>([recu](bool r) { *recu = r; }));
    lecteurs.envoyerTouche(RoleLecteur::Regarder, "key vol", Suite<bool>([invalide](bool r) { *invalide = r; }));
    lecteurs.commande(RoleLecteur::Regarder, "status", Suite<QString>([reponse](QString t) { *reponse = t; }), 100);
    // None is answered inside the call; all three come later, as false, false and an empty reply.
    EXPECT_FALSE(recu->has_value() || invalide->has_value() || reponse->has_value()) << "told inside the call";
    ASSERT_TRUE(attendreQue([&] { return recu->has_value() && invalide->has_value() && reponse->has_value(); }, 2000));
    EXPECT_FALSE(**recu);
    EXPECT_FALSE(**invalide);
    EXPECT_EQ(**reponse, "");
}

TEST(LecteursVlc, ACloseWithNothingToCloseIsStillToldOnceFromTheEventLoop)
{
    QTemporaryDir dossier;
    LecteursVlc lecteurs(dossier.path());
    int fin = 0, finTous = 0, sansSuite = 0;
    lecteurs.fermer(RoleLecteur::Fichier, Suite<>([&] { ++fin; }));
    // A close without a callback is accepted.
    lecteurs.fermer(RoleLecteur::Fichier);
    lecteurs.fermerTous(Suite<>([&] { ++finTous; }));
    EXPECT_EQ(fin + finTous, 0) << "told inside the call";
    ASSERT_TRUE(attendreQue([&] { return fin > 0 && finTous > 0; }, 2000));
    // Told once only, and never after the object has gone.
    {
        // Destroyed before the event loop runs, so its pending report must never be made.
        LecteursVlc ephemere(dossier.path());
        ephemere.fermerTous(Suite<>([&] { ++sansSuite; }));
    }
    laisserTourner(200);
    EXPECT_EQ(fin, 1);
    EXPECT_EQ(finTous, 1);
    EXPECT_EQ(sansSuite, 0);
}

TEST(LecteursVlc, LeftoverCloseNeverSignalsAProcessThatIsNotOurs)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("Kelmor.pids");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This test process itself stands for a recycled pid, in both line forms.
        f.write(QByteArray::number(qint64(::getpid())) + " Regarder\n1 Fichier\n"
                + QByteArray::number(qint64(::getpid())) + " Fichier 0a1b2c\n");
    }
    LecteursVlc lecteurs(dossier.path());
    lecteurs.fermerRestes();
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_TRUE(lecteurs.aucunEnCours());
    // Nothing was taken for a departing player.
    EXPECT_EQ(lecteurs.departsEnCours(), 0);
}

namespace {
// A unix socket file at that path, left as a killed player leaves its own.
bool socketA(const QString& chemin)
{
    // Binds a unix socket at the path so that its file appears there, then closes the descriptor.
    // The file stays on disk, as a dead player's would.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray natif = QFile::encodeName(chemin);
    // The path must leave a zero byte at the end of sun_path, so a path exactly that long is
    // refused.
    if (fd < 0 || size_t(natif.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, natif.constData(), size_t(natif.size()));
    const bool lie = ::bind(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
    ::close(fd);
    return lie;
}

// Sets an environment variable for as long as it lives.
class Environnement {
public:
    // Keeps the earlier value and whether one was set, so the destructor can restore it or unset
    // the variable again.
    Environnement(const char* nom, const QByteArray& valeur) : nom_(nom), avant_(qgetenv(nom)), etait_(qEnvironmentVariableIsSet(nom))
    {
        qputenv(nom, valeur);
    }
    ~Environnement() { etait_ ? qputenv(nom_, avant_) : qunsetenv(nom_); }

private:
    // Kept as the caller's pointer, so the name must outlive the object.
    const char* nom_;
    QByteArray avant_;
    bool etait_;
};
}  // namespace

TEST(LecteursVlc, SocketsLiveInAPrivateFolderAndGoWithAPlayerThatDies)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString script = dossier.filePath("lecteur");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexec sleep 30\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The user's runtime folder when it is theirs alone.
    QTemporaryDir runtime("/tmp/kt-XXXXXX");
    ASSERT_TRUE(runtime.isValid());
    // At 0700 it is private, so LecteursVlc uses it for its sockets.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    Environnement xdg("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    EXPECT_EQ(LecteursVlc(dossier.path()).dossierSockets(), runtime.path());
    // Opened to others at 0755, it is no longer used, and a private folder of LecteursVlc's own is
    // chosen instead.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);

    const RoleLecteur R = RoleLecteur::Regarder;
    LecteursVlc lecteurs(dossier.path());
    EXPECT_NE(lecteurs.dossierSockets(), runtime.path()) << "a runtime folder open to others";
    EXPECT_TRUE(dossierPrive(lecteurs.dossierSockets(), ::getuid()));
    ASSERT_TRUE(lecteurs.demarrer(R, script, {"--", "x.ts"}));
    const QString socket = lecteurs.cheminSocket(R);
    EXPECT_EQ(QFileInfo(socket).absolutePath(), lecteurs.dossierSockets());
    ASSERT_TRUE(socketA(socket));  // the stand-in does not listen: made here, as vlc makes it

    // It crashes: its socket goes once the player is found gone.
    ::kill(pid_t(lecteurs.pid(R)), SIGKILL);
    ASSERT_TRUE(attendreQue([&] { return !lecteurs.enCours(R); }, 5000));
    EXPECT_FALSE(QFileInfo(socket).exists() || QFileInfo(socket).isSymLink());
    EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
}

namespace {
// A stand-in player: a shell script, our control socket among its arguments like vlc's.
QString scriptLecteur(const QTemporaryDir& dossier, const QString& nom, const QByteArray& corps)
{
    return scriptShell(dossier.path(), nom, corps);
}


QString lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every failure told, in order.
std::shared_ptr<std::vector<EchecLecteur>> ecouterEchecs(LecteursVlc& lecteurs)
{
    auto echecs = std::make_shared<std::vector<EchecLecteur>>();
    lecteurs.surveillerEchecs(Suite<EchecLecteur>([echecs](EchecLecteur e) { echecs->push_back(std::move(e)); }));
    return echecs;
}

// Runs until sent away, still itself: an exec would take our socket out of its cmdline,
// and the player would no longer count as ours.
const QByteArray kAttend = "while :; do sleep 0.2; done\n";

// vlc's full refusal text, four lines long; it is used to check that the whole message is kept.
const QByteArray kRefusRoot = "VLC is not supposed to be run as root. Sorry.\n"
                              "If you need to use real-time priorities and/or privileged TCP ports\n"
                              "you can use vlc-wrapper (make sure it is Set-UID root and\n"
                              "cannot be run by non-trusted users first).\n";
}  // namespace

TEST(DernieresLignes, KeepsTheLastLinesBoundedAndSeesAnyErrorLine)
{
    QByteArray trente;
    for (int i = 1; i <= 30; ++i)
        trente += "ligne " + QByteArray::number(i) + '\n';
    QStringList vingt;
    for (int i = 11; i <= 30; ++i)
        vingt << QString("ligne %1").arg(i);
    // Longer than DernieresLignes::kOctets, so a line of it is cut to that many bytes.
    const QByteArray longue(100000, 'x');
    // Pieces are fed in order, and terminer() is called only when terminee is set. An error seen
    // once stays seen, even after its line has left the kept text.
    struct Cas {
        const char* nom;
        std::vector<QByteArray> morceaux;
        bool terminee;
        QString texte;
        bool erreur;
    } cas[] = {
        {"nothing written", {}, true, "", false},
        {"two lines", {"a\n", "b\n"}, false, "a\nb", false},
        {"the last twenty lines of thirty", {trente}, false, vingt.join('\n'), false},
        {"a line split across pieces", {"[0000] main libvlc err", "or: boom\n"}, false, "[0000] main libvlc error: boom", true},
        {"an unfinished last line", {"debut\nmain libvlc error: sans fin"}, false, "debut\nmain libvlc error: sans fin", true},
        {"an unfinished last line once over", {"a\nfin"}, true, "a\nfin", false},
        {"the refusal to run as root", {kRefusRoot}, true, QString::fromLatin1(kRefusRoot).trimmed(), true},
        {"an error gone by since", {"main libvlc error: tot\n", trente}, false, vingt.join('\n'), true},
        {"a line without end", {longue, longue, "\n"}, false, QString(DernieresLignes::kOctets, 'x'), false},
        {"an error at the start of a line without end", {"main libvlc error: " + longue, longue, "\n"}, false,
         QString(DernieresLignes::kOctets, 'x'), true},
        {"chatter", {"main libvlc debug: error-free\n"}, true, "main libvlc debug: error-free", false},
    };
    // A fresh DernieresLignes for each case.
    for (const auto& c : cas) {
        DernieresLignes d;
        for (const auto& m : c.morceaux)
            d.ajouter(m);
        if (c.terminee)
            d.terminer();
        EXPECT_EQ(d.texte(), c.texte) << c.nom;
        EXPECT_EQ(d.erreurVue(), c.erreur) << c.nom;
    }

    // Whatever it writes, what is kept stays small and whole characters.
    DernieresLignes bavard;
    for (int i = 0; i < 200; ++i)
        bavard.ajouter(QByteArray(300, 'a') + "é" + QByteArray(i % 7, 'b') + "\n");
    EXPECT_LE(bavard.texte().toUtf8().size(), DernieresLignes::kOctets);
    EXPECT_FALSE(bavard.texte().contains(QChar::ReplacementCharacter));
}

TEST(LecteursVlcEchecs, APlayerThatFailsAtOnceIsToldOnceWithItsLastLinesAndOtherEndsAreNot)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas {
        const char* nom;
        RoleLecteur role;
        QByteArray corps;
        std::optional<QString> raison;  // told with it; nothing: not told
        bool demanderEnCours;           // someone asks meanwhile, which forgets ended players
    } cas[] = {
        {"an error then status 1", RoleLecteur::Regarder,
         "printf 'premiere\\n' >&2\nsleep 0.3\nprintf '[00005612d8b3c0a0] main libvlc error: boom\\n' >&2\nexit 1\n",
         QString("premiere\n[00005612d8b3c0a0] main libvlc error: boom"), false},
        {"the same, asked meanwhile", RoleLecteur::Regarder,
         "printf 'premiere\\n[00005612d8b3c0a0] main libvlc error: boom\\n' >&2\nexit 1\n",
         QString("premiere\n[00005612d8b3c0a0] main libvlc error: boom"), true},
        {"refused to run as root", RoleLecteur::Enregistreur, "printf '" + kRefusRoot + "' >&2\nexit 1\n",
         QString::fromLatin1(kRefusRoot).trimmed(), false},
        {"an error then status 0", RoleLecteur::DiffereLecteur, "printf 'main libvlc error: sans fin' >&2\nexit 0\n",
         QString("main libvlc error: sans fin"), true},
        {"a silent status 3", RoleLecteur::DiffereEnregistreur, "exit 3\n", QString(""), false},
        {"killed by a signal", RoleLecteur::Regarder, "kill -KILL $$\n", QString(""), false},
        {"a clean end", RoleLecteur::Regarder, "echo 'main libvlc: au revoir' >&2\nexit 0\n", std::nullopt, false},
        {"the file player", RoleLecteur::Fichier, "echo 'main libvlc error: boom' >&2\nexit 1\n", std::nullopt, false},
        {"the reset", RoleLecteur::Reinitialisation, "echo 'main libvlc error: boom' >&2\nexit 1\n", std::nullopt, false},
    };
    // All at once, each with a LecteursVlc of its own.
    struct Suivi {
        std::unique_ptr<LecteursVlc> lecteurs;
        std::shared_ptr<std::vector<EchecLecteur>> echecs;
        qint64 pid = 0;
    };
    std::vector<Suivi> suivis;
    for (const auto& c : cas) {
        // The failure list is attached before the start, so no early report is missed.
        Suivi s{std::make_unique<LecteursVlc>(dossier.path()), nullptr, 0};
        s.echecs = ecouterEchecs(*s.lecteurs);
        const QString script = scriptLecteur(dossier, QString("l%1").arg(suivis.size()), c.corps);
        ASSERT_TRUE(s.lecteurs->demarrer(c.role, script, {"--", "x.ts"})) << c.nom;
        s.pid = s.lecteurs->pid(c.role);
        suivis.push_back(std::move(s));
    }
    // Cases that must be reported wait for a report; the others wait for their process to end.
    // Cases with demanderEnCours call enCours on each round.
    EXPECT_TRUE(attendreQue([&] {
        bool fini = true;
        for (size_t i = 0; i < suivis.size(); ++i) {
            if (cas[i].demanderEnCours)
                suivis[i].lecteurs->enCours(cas[i].role);
            fini = fini && (cas[i].raison ? !suivis[i].echecs->empty() : !processusActif(suivis[i].pid));
        }
        return fini;
    }, 5000));
    // A further second, so a late second report would still be caught.
    laisserTourner(1000);
    for (size_t i = 0; i < suivis.size(); ++i) {
        const auto& c = cas[i];
        const auto& echecs = *suivis[i].echecs;
        if (!c.raison) {
            EXPECT_TRUE(echecs.empty()) << c.nom;
            continue;
        }
        // Exactly one report, with the role and the full remaining text as the reason. Status 0
        // with an error line is reported, as are a silent status 3 and a kill by signal, both with
        // an empty reason. A clean end is not reported, and neither is any end of the file or
        // reset roles.
        ASSERT_EQ(echecs.size(), 1u) << c.nom;
        EXPECT_EQ(echecs.front().role, c.role) << c.nom;
        EXPECT_EQ(echecs.front().raison, *c.raison) << c.nom;
    }
}

TEST(LecteursVlcEchecs, APlayerSentAwayOrEndingAfterItsFirstMomentsIsNotAFailure)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RoleLecteur R = RoleLecteur::Regarder;
    const QString dort = scriptLecteur(dossier, "dort", kAttend);
    const QString tard = scriptLecteur(dossier, "tard", "sleep 1.5\necho 'main libvlc error: tard' >&2\nexit 1\n");
    const QString tot = scriptLecteur(dossier, "tot", "echo 'main libvlc error: tot' >&2\nexit 1\n");
    struct Cas {
        const char* nom;
        QString script;
        int debutMs;
        std::function<void(LecteursVlc&)> faire;
    } cas[] = {
        {"closed", dort, LecteursVlc::kDebutEchecMs, [&](LecteursVlc& l) { l.fermer(R); }},
        {"all closed", dort, LecteursVlc::kDebutEchecMs, [&](LecteursVlc& l) { l.fermerTous(); }},
        {"replaced", dort, LecteursVlc::kDebutEchecMs, [&](LecteursVlc& l) { ASSERT_TRUE(l.demarrer(R, dort, {"--", "x.ts"})); }},
        {"killed with everything", dort, LecteursVlc::kDebutEchecMs, [&](LecteursVlc& l) { l.tuerTout(); }},
        // With first moments of 600 ms, an error at 1.5 s is the player's own business.
        {"an error after its first moments", tard, 600, [](LecteursVlc&) {}},
    };
    // All at once, each with a LecteursVlc of its own.
    std::vector<std::unique_ptr<LecteursVlc>> tous;
    std::vector<std::shared_ptr<std::vector<EchecLecteur>>> echecs;
    std::vector<qint64> pids;
    for (const auto& c : cas) {
        // The second argument is the length of the player's first moments in milliseconds; the
        // last case uses 600.
        tous.push_back(std::make_unique<LecteursVlc>(dossier.path(), c.debutMs));
        echecs.push_back(ecouterEchecs(*tous.back()));
        ASSERT_TRUE(tous.back()->demarrer(R, c.script, {"--", "x.ts"})) << c.nom;
        pids.push_back(tous.back()->pid(R));
    }
    // Every player runs for 300 ms before it is closed, replaced or killed.
    laisserTourner(300);
    for (size_t i = 0; i < tous.size(); ++i)
        cas[i].faire(*tous[i]);
    // Every first player has ended, whatever ended it.
    EXPECT_TRUE(attendreQue([&] { return std::none_of(pids.begin(), pids.end(), processusActif); }, 5000));
    laisserTourner(1000);
    // An end that the object caused is never reported as a failure, and neither is an error after
    // the first moments.
    for (size_t i = 0; i < tous.size(); ++i)
        EXPECT_TRUE(echecs[i]->empty()) << cas[i].nom;

    // One that fails at once still does, whatever its first moments.
    ASSERT_TRUE(tous.back()->demarrer(RoleLecteur::Enregistreur, tot, {"--", "x.ts"}));
    EXPECT_TRUE(attendreQue([&] { return !echecs.back()->empty(); }, 4000));
    for (auto& l : tous)
        EXPECT_TRUE(fermetureAttendue(*l));
}

TEST(LecteursVlcEchecs, AFloodOnTheErrorOutputNeverHoldsThePlayer)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // 30 MB of chatter, far more than a pipe holds, then a mark.
    const QString bavard = scriptLecteur(dossier, "bavard",
                                         "yes '[00005612d8b3c0a0] main libvlc debug: bavard' | head -c 30000000 >&2\n"
                                         "touch \"$(dirname \"$0\")/marque\"\n" + kAttend);
    LecteursVlc lecteurs(dossier.path());
    const auto echecs = ecouterEchecs(lecteurs);
    ASSERT_TRUE(lecteurs.demarrer(RoleLecteur::Enregistreur, bavard, {"--", "x.ts"}));
    EXPECT_TRUE(attendreQue([&] { return QFile::exists(dossier.filePath("marque")); }, 30000))
        << "the player is held by its error output";
    // Still running. Debug lines alone are no failure, so none is reported.
    EXPECT_TRUE(lecteurs.enCours(RoleLecteur::Enregistreur));
    EXPECT_TRUE(fermetureAttendue(lecteurs));
    EXPECT_TRUE(echecs->empty());
}

TEST(LecteursVlcFin, EverythingButTheFilePlayerIsKilledAtOnceAndThePidFileKeepsWhatIsLeft)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString dort = scriptLecteur(dossier, "dort", kAttend);
    const QString tetu = scriptLecteur(dossier, "tetu", "trap '' TERM\nwhile :; do sleep 0.1; done\n");
    const QString autre = scriptLecteur(dossier, "autre", "exec sleep 1000\n");
    // Run once with a file player and once without.
    for (const bool avecFichier : {true, false}) {
        LecteursVlc lecteurs(dossier.path());
        ASSERT_TRUE(lecteurs.demarrer(RoleLecteur::DiffereLecteur, tetu, {"--", "x.ts"}));
        const qint64 partant = lecteurs.pid(RoleLecteur::DiffereLecteur);
        // Closed and on its way out, but it ignores SIGTERM.
        lecteurs.fermer(RoleLecteur::DiffereLecteur);  // on its way out, and deaf to SIGTERM
        // Each pair is a pid that must end and the socket that must go with it.
        std::vector<std::pair<qint64, QString>> tues{{partant, {}}};
        for (const RoleLecteur r : {RoleLecteur::Regarder, RoleLecteur::Enregistreur}) {
            ASSERT_TRUE(lecteurs.demarrer(r, dort, {"--", "x.ts"}));
            tues.emplace_back(lecteurs.pid(r), lecteurs.cheminSocket(r));
            ASSERT_TRUE(socketA(tues.back().second));
        }
        // Its pid now runs another program, as a recycled pid would: left alone.
        ASSERT_TRUE(lecteurs.demarrer(RoleLecteur::DiffereEnregistreur, autre, {"--", "x.ts"}));
        const qint64 etranger = lecteurs.pid(RoleLecteur::DiffereEnregistreur);
        qint64 fichier = 0;
        QString socketFichier;
        if (avecFichier) {
            ASSERT_TRUE(lecteurs.demarrer(RoleLecteur::Fichier, dort, {"--", "x.ts"}));
            fichier = lecteurs.pid(RoleLecteur::Fichier);
            socketFichier = lecteurs.cheminSocket(RoleLecteur::Fichier);
            ASSERT_TRUE(socketA(socketFichier));
        }
        laisserTourner(300);

        // Kills every player but the file player at once, including the one on its way out, so
        // departsEnCours is 0 right after the call.
        lecteurs.tuerTout();
        EXPECT_EQ(lecteurs.departsEnCours(), 0) << "a player on its way out is still waited for";
        for (const auto& [pid, socket] : tues) {
            EXPECT_TRUE(attendreQue([&] { return !processusActif(pid); }, 2000)) << "not killed: " << pid;
            EXPECT_FALSE(QFileInfo(socket).exists() || QFileInfo(socket).isSymLink()) << socket.toStdString();
        }
        EXPECT_TRUE(processusActif(etranger)) << "a process that is no longer our player was killed";
        ::kill(pid_t(etranger), SIGKILL);
        if (avecFichier) {
            EXPECT_TRUE(processusActif(fichier)) << "the file player was killed";
            EXPECT_TRUE(QFileInfo(socketFichier).exists());
            EXPECT_TRUE(lecteurs.enCours(RoleLecteur::Fichier));
            const QString jeton = QFileInfo(socketFichier).completeBaseName().section('-', -1);
            // Only the file player's line remains in the pid file.
            EXPECT_EQ(lire(lecteurs.fichierPids()), QString("%1 Fichier %2\n").arg(fichier).arg(jeton));
            EXPECT_TRUE(fermetureAttendue(lecteurs));
        } else {
            // Without a file player nothing is left, so the pid file is removed.
            EXPECT_FALSE(QFile::exists(lecteurs.fichierPids()));
            EXPECT_TRUE(lecteurs.aucunEnCours());
        }
    }
}

TEST(LecteursVlcFin, ThePlayersOfAProgramKilledOutrightDieWithItButTheFilePlayer)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // exec is fine here: only whether the player dies with the launcher is checked.
    const QString dort = scriptLecteur(dossier, "dort", "exec sleep 1000\n");
    for (const RoleLecteur role : {RoleLecteur::Regarder, RoleLecteur::Enregistreur, RoleLecteur::Fichier}) {
        // Only the file role's player must outlive its program.
        const bool survit = role == RoleLecteur::Fichier;
        QProcess lanceur;
        lanceur.start(KELMOR_LANCEUR_ORPHELIN, {dossier.path(), nomRole(role), dort});
        ASSERT_TRUE(attendreQue([&] { return lanceur.canReadLine() || lanceur.state() == QProcess::NotRunning; }, 10000));
        const qint64 pid = lanceur.readLine().trimmed().toLongLong();
        ASSERT_GT(pid, 1) << nomRole(role).toStdString();
        ASSERT_TRUE(processusActif(pid));

        ::kill(pid_t(lanceur.processId()), SIGKILL);
        ASSERT_TRUE(attendreFin(lanceur, 5000));
        if (survit) {
            laisserTourner(1000);
            EXPECT_TRUE(processusActif(pid)) << "the file player died with the program";
        } else {
            EXPECT_TRUE(attendreQue([&] { return !processusActif(pid); }, 5000))
                << nomRole(role).toStdString() << " outlived the program";
        }
        // Any player still alive is killed, so none is left behind for the next round.
        if (processusActif(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
}

TEST(LancementProcessus, OnlyTheMainThreadStartsAProgramThatEndsWithUsAndAnExecFailureIsNoStart)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString dort = scriptLecteur(dossier, "dort", "exec sleep 1000\n");
    pid_t ailleurs = -1;
    // Started from a thread other than the main one, the start is refused and 0 is returned.
    std::thread([&] { ailleurs = lancerProcessus(dort, {}, Lien::FinitAvecNous); }).join();
    EXPECT_EQ(ailleurs, 0) << "tied to a thread that ends";
    const pid_t ici = lancerProcessus(dort, {}, Lien::FinitAvecNous);
    EXPECT_GT(ici, 1);
    ::kill(ici, SIGKILL);

    // What we ignore or block, the program does not.
    // Read by the program itself, with no shell between (a shell resets its own).
    const QString etat = dossier.filePath("signaux");
    // SIGUSR2 is ignored and SIGUSR1 blocked in the test, only around the start, and both are
    // restored right after.
    struct sigaction ignore {}, avant {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGUSR2, &ignore, &avant), 0);
    sigset_t bloque, masque;
    sigemptyset(&bloque);
    sigaddset(&bloque, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &bloque, &masque);
    // sed reads its own /proc/self/status and writes the SigBlk and SigIgn lines to the state
    // file. Both masks must be zero: nothing ignored or blocked was inherited.
    const pid_t p = lancerProcessus("sed", {"-n", "-E", "/^Sig(Blk|Ign)/w " + etat, "/proc/self/status"}, Lien::FinitAvecNous);
    ::pthread_sigmask(SIG_SETMASK, &masque, nullptr);
    ::sigaction(SIGUSR2, &avant, nullptr);
    ASSERT_GT(p, 1);
    // The file is read only once sed has ended.
    ASSERT_TRUE(attendreQue([&] { return !processusActif(p); }, 5000));
    EXPECT_EQ(lire(etat), "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");

    QFile texte(dossier.filePath("texte"));
    ASSERT_TRUE(texte.open(QIODevice::WriteOnly));
    texte.write("pas un programme\n");
    texte.close();
    // A missing file, a text file with no exec bit, a folder, and a name not on the PATH: each
    // returns 0 and sets the count to -1. Starting the count at 7 shows it was written.
    for (const QString& p : {dossier.filePath("absent"), dossier.filePath("texte"), dossier.path(), QString("absent-du-path")}) {
        int erreurs = 7;
        EXPECT_EQ(lancerProcessus(p, {}, Lien::FinitAvecNous, &erreurs), 0) << p.toStdString();
        EXPECT_EQ(erreurs, -1) << p.toStdString();
    }
}
