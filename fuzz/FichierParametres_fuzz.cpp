// Any bytes as the settings file, through the early pass, the main pass and the migrations.
#include "Exiger.h"
#include "core/FichierParametres.h"
#include "platform/Dialogues.h"

#include <cstddef>
#include <cstdint>

namespace {
// Shows nothing and waits for nothing: each question gets the fixed answer `oui_`, each file
// choice gets a null QString, and `quandLibre` runs its continuation at once, so every pass
// finishes within the call.
class DialoguesMuets : public Dialogues {
public:
    explicit DialoguesMuets(bool oui) : oui_(oui) {}
    void exclamation(const QString&) override {}
    void information(const QString&) override {}
    void question(const QString&, Suite<bool> reponse) override { reponse(oui_); }
    void choisirFichier(const QString&, const QString&, const QString&, Suite<QString> choix) override
    {
        choix(QString());
    }
    void quandLibre(std::function<void()> suite) override { suite(); }
    void abandonner() override {}
    void perdreAffichage() override {}

private:
    bool oui_;
};

const QString kDocuments = QStringLiteral("/home/anne/Documents");

// Follows start-up's order from defaults to the main pass to the migrations, with the folder check
// fixed to `dossiersExistent`; no early pass runs here, so SORT and CFGA come from the defaults
// and the main pass alone.
ContenuParametres lire(const QByteArray& texte, const QStringList& noms, bool oui, bool dossiersExistent)
{
    DialoguesMuets dialogues(oui);
    ContenuParametres c;
    AppliquerDefauts(c, kDocuments);
    LirePassePrincipale(texte, c, noms, [dossiersExistent](const QString&) { return dossiersExistent; },
                        dialogues);
    AppliquerMigrations(c, dialogues);
    return c;
}

bool dans(int v, int min, int max)
{
    return v >= min && v <= max;
}

void verifier(const QByteArray& texte, const QStringList& noms, bool oui, bool dossiersExistent)
{
    const ContenuParametres c = lire(texte, noms, oui, dossiersExistent);
    const Parametres& p = c.p;
    // Each index must fall within the bounds its list allows, whatever bytes were read and
    // whichever answers the dialogs gave.
    exiger(dans(p.FOND, 0, 7) && dans(p.AVAN, 0, 7) && dans(p.APRE, 0, 7) && dans(p.ZOOM, 10, 200)
               && dans(p.LACE, 0, 5) && dans(p.TSPS, 1, 2) && dans(p.VCOD, 0, 11) && dans(p.ACOD, 0, 9)
               && dans(p.ACAN, 0, 1) && dans(p.CAPS, 0, 8),
           "every list index stays within its list");
    exiger(!c.dossierEnregistrement.isEmpty(), "there is always a recording folder");

    // The early pass reads SORT and CFGA as the main pass does.
    const Parametres defaut;
    // Seeded with a default `Parametres`, as the main pass starts from defaults, so any difference
    // comes from how the two passes parse the text.
    const ValeursPrecoces precoces = LirePassePrecoce(texte, {defaut.SORT, defaut.CFGA});
    exiger(precoces.sort == p.SORT && precoces.cfga == p.CFGA, "both passes read SORT and CFGA alike");

    // What is written is read back and written again the same, except favourites whose
    // channel is not in the list (the older "FAV1"-"FAV8" lines are kept without that check).
    const QByteArray ecrit = TexteParametres(c);
    // Read back with every folder said to exist, so a recording folder that was written is not
    // dropped on the second read.
    const ContenuParametres relu = lire(ecrit, noms, oui, true);
    const QList<QByteArray> avant = ecrit.split('\n');
    const QList<QByteArray> apres = TexteParametres(relu).split('\n');
    exiger(avant.size() == apres.size(), "the same number of lines is written again");
    for (qsizetype i = 0; i < avant.size(); ++i) {
        if (avant[i] == apres[i])
            continue;
        // A favourite line is "FA", two more bytes, then '=' at index 4; in "FA23=x", index 3 is
        // '3', so it is a favourite rather than a group name, and its value is "x".
        const bool favori = avant[i].startsWith("FA") && avant[i].size() >= 5 && avant[i][4] == '=';
        const bool nomDeGroupe = favori && avant[i][3] == '0';
        const QString valeur = QString::fromUtf8(avant[i].mid(5));
        // A changed line passes only when it is a favourite, not a group name, whose channel is
        // missing from `noms`.
        exiger(favori && !nomDeGroupe && !noms.contains(valeur), "a setting written is read back the same");
    }
}
}  // namespace

// Each input runs twice: once with four channel names, Yes answers and existing folders, then with
// no names, No answers and missing folders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray texte(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    verifier(texte, {"TF1", "France 2", "M6", "Télé Bretagne"}, true, true);
    verifier(texte, {}, false, false);
    return 0;
}
