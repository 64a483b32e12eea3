#include "platform/reel/LancementProcessus.h"

#include "platform/reel/Recolteur.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {
// What the child needs, all made before the fork: between fork and exec it may only make
// async-signal-safe calls (another thread may hold the allocator's lock).
struct Enfant {
    const char* chemin = nullptr;
    char* const* argv = nullptr;
    int entree = -1;    // its future 0, 1 and 2
    int sortie = -1;
    int erreurs = -1;
    int rapport = -1;   // where an exec failure is told (closed by a successful exec)
    pid_t parent = 0;
    bool lie = false;
    int limiteFd = 1024;
};

// Our descriptors stay clear of 0, 1 and 2, so that placing the child's standard files
// never overwrites one still to be placed. -1 when none could be had.
int horsStandards(int fd)
{
    if (fd < 0 || fd > 2)
        return fd;
    const int copie = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return copie;
}

void fermer(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

[[noreturn]] void echouer(int rapport)
{
    const int erreur = errno;
    [[maybe_unused]] const ssize_t ecrit = ::write(rapport, &erreur, sizeof erreur);
    ::_exit(127);
}

// Every descriptor from 3 on but `garde`.
void fermerSauf(int garde, int limite)
{
    const auto plage = [](unsigned de, unsigned a) { return de > a || ::close_range(de, a, 0) == 0; };
    if (plage(3, unsigned(garde) - 1) && plage(unsigned(garde) + 1, ~0U))
        return;
    for (int fd = 3; fd < limite; ++fd)
        if (fd != garde)
            ::close(fd);
}

[[noreturn]] void executer(const Enfant& e)
{
    // Our handlers mean nothing to the player, and what we ignore it must not.
    struct sigaction defaut {};
    defaut.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s) {
        struct sigaction actuelle {};
        if (::sigaction(s, nullptr, &actuelle) == 0 && actuelle.sa_handler != SIG_DFL)
            ::sigaction(s, &defaut, nullptr);
    }
    if (::setsid() < 0)
        echouer(e.rapport);
    if (e.lie) {
        // SIGKILL: a stopped player would never act on SIGTERM.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            echouer(e.rapport);
        // We died before the line above: nothing would end it any more.
        if (::getppid() != e.parent)
            ::_exit(127);
    }
    if (::dup2(e.entree, 0) < 0 || ::dup2(e.sortie, 1) < 0 || ::dup2(e.erreurs, 2) < 0)
        echouer(e.rapport);
    fermerSauf(e.rapport, e.limiteFd);
    sigset_t vide;
    sigemptyset(&vide);
    ::sigprocmask(SIG_SETMASK, &vide, nullptr);
    ::execv(e.chemin, e.argv);
    echouer(e.rapport);
}
}  // namespace

pid_t lancerProcessus(const QString& programme, const QStringList& arguments, Lien lien, int* erreurs)
{
    if (erreurs)
        *erreurs = -1;
    // The kernel's death signal comes when the thread that forked ends, not the process:
    // players are started from the window's thread, the process's main thread.
    if (lien == Lien::FinitAvecNous && ::gettid() != ::getpid())
        return 0;
    QString chemin = programme;
    if (!chemin.contains(u'/'))
        chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty())
        return 0;
    std::vector<QByteArray> textes;
    textes.reserve(size_t(arguments.size()) + 1);
    textes.push_back(QFile::encodeName(chemin));
    for (const QString& a : arguments)
        textes.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    argv.reserve(textes.size() + 1);
    for (QByteArray& t : textes)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    int tube[2] = {-1, -1};
    int rapport[2] = {-1, -1};
    Enfant e;
    e.chemin = argv[0];
    e.argv = argv.data();
    e.entree = horsStandards(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    e.sortie = horsStandards(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (erreurs) {
        if (::pipe2(tube, O_CLOEXEC) == 0) {
            tube[0] = horsStandards(tube[0]);
            tube[1] = horsStandards(tube[1]);
        }
        e.erreurs = tube[1];
    } else {
        e.erreurs = horsStandards(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    }
    if (::pipe2(rapport, O_CLOEXEC) == 0) {
        rapport[0] = horsStandards(rapport[0]);
        rapport[1] = horsStandards(rapport[1]);
    }
    e.rapport = rapport[1];
    e.parent = ::getpid();
    e.lie = lien == Lien::FinitAvecNous;
    const long limite = ::sysconf(_SC_OPEN_MAX);
    e.limiteFd = limite > 0 ? int(std::min(limite, 1L << 20)) : 1024;

    pid_t pid = -1;
    if (e.entree >= 0 && e.sortie >= 0 && e.erreurs >= 0 && rapport[0] >= 0 && e.rapport >= 0
        && (!erreurs || tube[0] >= 0)) {
        // No handler of ours may run in the child before it resets them.
        sigset_t tous, avant;
        sigfillset(&tous);
        ::pthread_sigmask(SIG_SETMASK, &tous, &avant);
        pid = ::fork();
        if (pid == 0)
            executer(e);
        ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    }
    fermer(e.entree);
    fermer(e.sortie);
    if (!erreurs)
        fermer(e.erreurs);
    fermer(tube[1]);
    fermer(rapport[1]);
    if (pid <= 0) {
        fermer(tube[0]);
        fermer(rapport[0]);
        return 0;
    }
    // Closed by the exec, or an errno: the child is past its few calls at once.
    int erreurExec = 0;
    ssize_t lu = 0;
    do
        lu = ::read(rapport[0], &erreurExec, sizeof erreurExec);
    while (lu < 0 && errno == EINTR);
    fermer(rapport[0]);
    Recolteur::instance().ajouter(pid);
    if (lu > 0) {
        fermer(tube[0]);
        return 0;
    }
    if (erreurs) {
        ::fcntl(tube[0], F_SETFL, ::fcntl(tube[0], F_GETFL) | O_NONBLOCK);
        *erreurs = tube[0];
    }
    return pid;
}
