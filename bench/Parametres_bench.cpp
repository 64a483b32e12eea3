// Time to write and read back a full settings file: ten full favourites groups and
// 200 schedule lines.
#include "core/FichierParametres.h"
#include "platform/Dialogues.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Every message is dropped, every question gets no, a file choice comes back empty and quandLibre
// runs its step at once, so reading the file back never waits on a user.
class DialoguesMuets : public Dialogues {
public:
    void exclamation(const QString&) override {}
    void information(const QString&) override {}
    void question(const QString&, Suite<bool> reponse) override { reponse(false); }
    void choisirFichier(const QString&, const QString&, const QString&, Suite<QString> choix) override { choix({}); }
    void quandLibre(std::function<void()> suite) override { suite(); }
    void abandonner() override {}
    void perdreAffichage() override {}
};

}  // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    const QString chemin = dir.filePath("Kelmor.ini");

    QStringList chaines;
    for (int i = 0; i < 300; ++i)
        chaines << QStringLiteral("Chaîne numéro %1").arg(i);

    ContenuParametres c;
    AppliquerDefauts(c, dir.path());
    // Each group takes ten slots: slot g*10 holds its name and slots g*10+1 to g*10+8 its
    // channels, taken from every third name of the list; group 2, for instance, fills slots 21 to
    // 28 with chaines[51] to chaines[72].
    for (int g = 0; g < TableFavoris::NombreGroupes; ++g) {
        c.favoris[g * 10] = QStringLiteral("Groupe numéro %1").arg(g);
        for (int s = 1; s <= 8; ++s)
            c.favoris[g * 10 + s] = chaines[(g * 8 + s) * 3];
    }
    for (int i = 0; i < 200; ++i)
        c.programmes << QStringLiteral("[A] %1/03/2030 %2:00 - %2:45 > %3 (H)")
                            .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                            .arg(i % 24, 2, 10, QLatin1Char('0'))
                            .arg(chaines[i]);

    const QString dossier = dir.path();
    // The reader is told that only the temporary folder exists.
    const auto dossierExiste = [&dossier](const QString& d) { return d == dossier; };
    DialoguesMuets dialogues;

    constexpr int kTours = 500;
    qint64 nsEcriture = 0;
    qint64 nsLecture = 0;
    for (int i = 0; i < kTours; ++i) {
        QElapsedTimer t;
        t.start();
        if (!EcrireFichierParametres(chemin, c)) {
            std::fprintf(stderr, "write failed\n");
            return 1;
        }
        nsEcriture += t.nsecsElapsed();

        t.restart();
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray texte = f.readAll();
        ContenuParametres lu;
        // Read in the same steps as a start: early pass, defaults, main pass against the channel
        // list, then migrations. The file read itself is timed too.
        LirePassePrecoce(texte, {});
        AppliquerDefauts(lu, dossier);
        LirePassePrincipale(texte, lu, chaines, dossierExiste, dialogues);
        AppliquerMigrations(lu, dialogues);
        nsLecture += t.nsecsElapsed();
        // A round only counts if the read-back content equals what was written; any difference
        // ends the run with 1.
        if (!(lu == c)) {
            std::fprintf(stderr, "read back differs\n");
            return 1;
        }
    }
    // The size is computed once, after the loop, outside both timings.
    std::printf("settings file: %lld bytes, %d rounds\n", static_cast<long long>(TexteParametres(c).size()), kTours);
    std::printf("write: %.3f ms mean\n", nsEcriture / 1e6 / kTours);
    std::printf("read:  %.3f ms mean\n", nsLecture / 1e6 / kTours);
    return 0;
}
