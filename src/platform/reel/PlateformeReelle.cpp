/*
 * Implements the platform interfaces on Linux: the data, documents and autostart folders, opening
 * addresses and files, clocks and delayed steps, the single-instance lock, disk space and file
 * removal, and the shutdown command. Asynchronous answers are delivered from the event loop by
 * single-shot timers or objects tied to a member QObject, so they are dropped if their owner is
 * destroyed first. The opener's exit status comes from the shared Recolteur, and the lock check
 * reads /proc to see which program a pid runs.
 */
#include "platform/reel/PlateformeReelle.h"

#include "platform/DossierDonnees.h"
#include "platform/reel/LancementProcessus.h"
#include "platform/reel/Recolteur.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace {
bool processusVivant(qint64 pid)
{
    // Signal 0 only tests the pid: EPERM means the process exists but belongs to another user, so
    // it still counts as alive.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

QString avecSeparateur(QString d)
{
    // Every folder returned ends with '/', so a file name can be appended to it directly.
    if (!d.endsWith('/'))
        d += '/';
    return d;
}
}

QString DossiersReels::programme()
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The lambda lets DossierDonnees test whether each candidate is an existing directory.
    const QString d = DossierDonnees(env.value("KELMOR_HOME"), env.value("XDG_DATA_HOME"), QDir::homePath(),
                                     [](const QString& dossier) { return QFileInfo(dossier).isDir(); });
    QDir().mkpath(d);
    return avecSeparateur(QDir(d).absolutePath());
}

QString DossiersReels::documents()
{
    QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when Qt knows no documents folder or that folder does not
    // exist.
    if (d.isEmpty() || !QDir(d).exists())
        d = QDir::homePath();
    return avecSeparateur(d);
}

QString DossiersReels::demarrage()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // With no config location there is no autostart folder, and the empty string says so.
    if (config.isEmpty())
        return {};
    return avecSeparateur(config + "/autostart");
}

QString DossiersReels::chercherDansPath(const QString& nom)
{
    return QStandardPaths::findExecutable(nom);
}

bool ShellReel::ouvrir(const QString& adresse)
{
    const QUrl url = adresse.contains("://") ? QUrl(adresse) : QUrl::fromLocalFile(adresse);
    return QDesktopServices::openUrl(url);
}

bool ShellReel::ouvrirFichier(const QString& chemin, Suite<> echec)
{
    const QString ouvreur = ouvreur_.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : ouvreur_;
    if (ouvreur.isEmpty())
        return false;
    // Not one of our players: it is the user's viewer, and stays when we go.
    const pid_t pid = lancerProcessus(ouvreur, {chemin}, Lien::Libre);
    // A pid of 0 or less is taken as a failed launch.
    if (pid <= 0)
        return false;
    // With kDebutMs 5000 and kPeriodeMs 200, the opener is checked every 200 ms, at most 25 times.
    guetter(pid, kDebutMs, std::move(echec));
    return true;
}

void ShellReel::guetter(qint64 pid, int restantMs, Suite<> echec)
{
    QTimer::singleShot(kPeriodeMs, &contexte_, [this, pid, restantMs, echec = std::move(echec)] {
        // Reaping first lets statut() see an opener that ended since the last check.
        Recolteur::instance().recolter();
        if (const auto statut = Recolteur::instance().statut(pid_t(pid))) {
            // An abnormal end or a non-zero exit code is a failure; a clean exit with 0 reports
            // nothing.
            if (!WIFEXITED(*statut) || WEXITSTATUS(*statut) != 0)
                echec();
            return;
        }
        // Still running after a while: it opened the file and shows it itself.
        if (restantMs > kPeriodeMs)
            guetter(pid, restantMs - kPeriodeMs, echec);
    });
}

QDateTime HorlogeReelle::maintenant()
{
    return QDateTime::currentDateTime();
}

qint64 HorlogeReelle::ecouleMs()
{
    // The boot-time clock goes on while the computer sleeps: a duration chosen before a
    // sleep has run out when it wakes up after it.
    timespec t{};
    ::clock_gettime(CLOCK_BOOTTIME, &t);
    // For example, 12 s and 345678901 ns give 12345 ms; the sub-millisecond part is dropped.
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void HorlogeReelle::apres(int ms, Suite<> etape)
{
    // Even a wait of 0 runs later, from the event loop, never inside the caller.
    QTimer::singleShot(std::max(0, ms), &contexte_, [etape = std::move(etape)] { etape(); });
}

namespace {
// What QLockFile writes: the pid, the program's name, the host name, then the machine's and
// the boot's ids (each may be empty).
struct InfoVerrou {
    qint64 pid = 0;
    QString programme, machine;
    QByteArray idMachine, idDemarrage;
};

std::optional<InfoVerrou> lireVerrou(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray texte = f.read(4096);
    // CRLF becomes LF, so lines split on '\n' carry no trailing '\r'.
    texte.replace("\r\n", "\n");
    const QList<QByteArray> lignes = texte.split('\n');
    InfoVerrou i;
    bool ok = false;
    // value() gives an empty array for a missing line, so a short file leaves fields empty; only
    // the pid must parse and be positive.
    i.pid = lignes.value(0).toLongLong(&ok);
    if (!ok || i.pid <= 0)
        return std::nullopt;
    i.programme = QString::fromUtf8(lignes.value(1));
    i.machine = QString::fromUtf8(lignes.value(2));
    i.idMachine = lignes.value(3);
    i.idDemarrage = lignes.value(4);
    return i;
}

// As QLockFile judges it: by the machine's id when both are known, else by host name.
bool surCetteMachine(const InfoVerrou& i)
{
    // An empty host name counts as this machine. Ids known on both sides then override it: equal
    // host names with different ids mean another machine.
    bool meme = i.machine.isEmpty() || i.machine == QSysInfo::machineHostName();
    const QByteArray notre = QSysInfo::machineUniqueId();
    if (!i.idMachine.isEmpty() && !notre.isEmpty())
        meme = i.idMachine == notre;
    return meme;
}

bool copieEnCours(const InfoVerrou& i)
{
    // A lock written during another boot cannot belong to a running copy, whatever its pid.
    if (!i.idDemarrage.isEmpty() && i.idDemarrage != QSysInfo::bootUniqueId())
        return false;
    if (!processusVivant(i.pid))
        return false;
    // The pid may have gone to another program since.
    QString nom = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(i.pid))).fileName();
    // /proc shows a replaced executable as "name (deleted)", and chop(10) removes that
    // 10-character suffix.
    if (nom.endsWith(QLatin1String(" (deleted)")))
        nom.chop(10);
    // When either name is unknown, a live pid is taken to be a running copy.
    return nom.isEmpty() || i.programme.isEmpty() || nom == i.programme;
}
}  // namespace

QString InstanceUniqueReelle::cheminVerrou() const
{
    return QDir(dossier_).filePath(QStringLiteral("Kelmor.lock"));
}

void InstanceUniqueReelle::liberer()
{
    if (verrou_ && verrou_->isLocked())
        verrou_->unlock();
}

InstanceUnique::Resultat InstanceUniqueReelle::verrouiller()
{
    // Cleared so that machineDuVerrou reports a host only after a VerrouAutreMachine result.
    machine_.clear();
    QDir().mkpath(dossier_);
    const QString chemin = cheminVerrou();
    verrou_ = std::make_unique<QLockFile>(chemin);
    verrou_->setStaleLockTime(0);
    // tryLock(0) does not wait: the lock is taken now or not at all.
    if (verrou_->tryLock(0))
        return Resultat::Seule;
    // No folder, no rights, a full disk: the lock file could not be made.
    if (verrou_->error() != QLockFile::LockFailedError)
        return Resultat::DossierInaccessible;
    struct stat etat {};
    // lstat does not follow a symlink named Kelmor.lock, so such a link fails S_ISREG below.
    if (::lstat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return Resultat::DejaLancee;  // a copy that has just ended took it away
    if (!S_ISREG(etat.st_mode))
        return Resultat::VerrouPasUnFichier;
    const std::optional<InfoVerrou> info = lireVerrou(chemin);
    if (!info) {
        // qAbs also covers a modification time in the future. With kAgeVerrouMuetS at 10, an
        // unreadable lock that is 12 s old gives VerrouIllisible, and one that is 3 s old gives
        // DejaLancee.
        const qint64 age = QFileInfo(chemin).lastModified().secsTo(QDateTime::currentDateTime());
        return qAbs(age) >= kAgeVerrouMuetS ? Resultat::VerrouIllisible : Resultat::DejaLancee;
    }
    if (!surCetteMachine(*info)) {
        // The lock's host name is kept for machineDuVerrou.
        machine_ = info->machine;
        return Resultat::VerrouAutreMachine;
    }
    // The lock of a copy that has ended is removed by tryLock; when it stays although its
    // process is gone, the folder would not let it be removed.
    if (!copieEnCours(*info))
        return Resultat::DossierInaccessible;
    return Resultat::DejaLancee;
}

std::int64_t DisqueReel::espaceLibre(const QString& dossier)
{
    std::error_code ec;
    const auto info = std::filesystem::space(dossier.toStdString(), ec);
    if (ec)
        return -1;
    // available is the space an unprivileged process may use, which can be less than the free
    // total.
    return static_cast<std::int64_t>(info.available);
}

std::int64_t DisqueReel::espaceTotal(const QString& dossier)
{
    std::error_code ec;
    const auto info = std::filesystem::space(dossier.toStdString(), ec);
    if (ec)
        return -1;
    return static_cast<std::int64_t>(info.capacity);
}

std::int64_t DisqueReel::tailleFichier(const QString& chemin)
{
    std::error_code ec;
    const auto taille = std::filesystem::file_size(chemin.toStdString(), ec);
    if (ec)
        return -1;
    return static_cast<std::int64_t>(taille);
}

bool DisqueReel::supprimer(const QByteArray& chemin)
{
    // An empty path removes nothing and reports failure.
    if (chemin.isEmpty())
        return false;
    const std::filesystem::path fichier(chemin.toStdString());
    std::error_code ec;
    std::filesystem::remove(fichier, ec);
    std::error_code e;
    // Success is judged by the file being gone afterwards, so a file that was already absent
    // counts as removed.
    return !std::filesystem::exists(fichier, e);
}

SystemeReel::SystemeReel(const QString& commandeArret, int attenteMs)
    : commandeArret_(commandeArret), attenteMs_(attenteMs), contexte_(std::make_unique<QObject>())
{
    // Search order: the given command, then "shutdown" in the PATH, then /usr/sbin and /sbin. If
    // all are empty, every call reports false.
    if (commandeArret_.isEmpty())
        commandeArret_ = QStandardPaths::findExecutable(QStringLiteral("shutdown"));
    if (commandeArret_.isEmpty())
        commandeArret_ = QStandardPaths::findExecutable(QStringLiteral("shutdown"), {"/usr/sbin", "/sbin"});
}

SystemeReel::~SystemeReel() = default;

void SystemeReel::programmerArret(const QString& avis, Suite<bool> fait)
{
    // shutdown -h +1 halts the machine in one minute and shows avis to users; -c cancels a pending
    // shutdown.
    executer({"-h", "+1", avis}, std::move(fait));
}

void SystemeReel::annulerArret(Suite<bool> fait)
{
    executer({"-c"}, std::move(fait));
}

void SystemeReel::executer(const QStringList& arguments, Suite<bool> fait)
{
    QObject* contexte = contexte_.get();
    // Told once, always from the event loop, never inside the call.
    auto dit = std::make_shared<bool>(false);
    auto dire = [contexte, dit, fait = std::move(fait)](bool reussi) {
        if (*dit)
            return;
        *dit = true;
        // Posting through contexte_ keeps the answer out of the caller's call and drops it if
        // SystemeReel goes first.
        QTimer::singleShot(0, contexte, [fait, reussi] { fait(reussi); });
    };
    if (commandeArret_.isEmpty()) {
        dire(false);
        return;
    }
    // Parented to contexte_, so a process object still alive goes away with SystemeReel.
    auto* p = new QProcess(contexte);
    p->setProgram(commandeArret_);
    p->setArguments(arguments);
    // With null devices nothing waits for input and no output piles up.
    p->setStandardInputFile(QProcess::nullDevice());
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    auto* limite = new QTimer(p);
    limite->setSingleShot(true);
    QObject::connect(limite, &QTimer::timeout, p, [p, dire] {
        // Gone once its end is reaped (finished).
        p->kill();
        // This answers false at once; the finished that follows the kill is ignored by the flag
        // but still deletes p.
        dire(false);
    });
    QObject::connect(p, &QProcess::finished, p, [p, dire](int code, QProcess::ExitStatus statut) {
        dire(statut == QProcess::NormalExit && code == 0);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, dire](QProcess::ProcessError erreur) {
        // Only a failed start ends things here; other errors leave the answer to finished or to
        // the limit.
        if (erreur != QProcess::FailedToStart)
            return;
        dire(false);
        p->deleteLater();
    });
    // With the default 15000 ms, a command still running after 15 s is killed and reported as
    // false.
    limite->start(attenteMs_);
    p->start();
}

bool SystemeReel::lancerProgramme(const QString& programme, const QStringList& arguments)
{
    // Detached, the program is not our child and keeps running after we exit; only whether it
    // started is reported.
    return QProcess::startDetached(programme, arguments);
}
