/*
 * Handles the options window. Ouvrir sends the window a snapshot of the session's settings,
 * channel names and site roots, then remembers the recording folder, sort order and AUTO value as
 * they were. Retour_Click compares what the window returns against those remembered values, stores
 * the new values in the session, writes the settings, warns about changes that apply only at the
 * next start, and closes the window. The other handlers open file or folder pickers, help texts
 * and links, start list and version checks, or edit the flat favorites table in the session.
 */
#include "engine/Options.h"

#include "core/ReglesOptions.h"
#include "core/VerificationListe.h"
#include "core/VerificationVersion.h"
#include "engine/CommandesLecteur.h"
#include "engine/EtatFenetre.h"
#include "engine/Sauvegarde.h"
#include "engine/Session.h"
#include "platform/Plateforme.h"

#include <QDir>

// Shown only when the folder really changed; the folder in use stays the same until the next
// start.
const QString kAvertissementDossier = QStringLiteral(
    "La modification du répertoire de sauvegarde des enregistrements\n"
    "sera prise en compte au prochaine lancement d'Kelmor.");

const QString kAvertissementTri = QStringLiteral(
    "La modification de l'ordre de tri des chaînes sera\n"
    "prise en compte au prochain lancement d'Kelmor.");

const QString kAideFreePlayer = QStringLiteral(
    "En cochant cette option, vous afficherez vos émissions sur votre téléviseur via la Freebox "
    "grâce au FreePlayer intégré :\n"
    "1) allumez en premier lieu votre Freebox avec la télécommande et démarrez la lecture d'une "
    "émission avec Kelmor,\n"
    "2) appuyez 3 secondes sur la touche \"Maison\" en bas à droite de votre télécommande et "
    "sélectionnez FreePlayer.\n"
    "\n"
    "Si votre connexion ne supporte pas 2 flux vidéos simultanés, démarrez Kelmor sur la même chaîne "
    "que la Freebox au\n"
    "point 1 et ne changez de chaîne qu'après avoir effectué le point 2.");

const QString kAideClavier = QStringLiteral(
    "En cochant cette option, vous activerez les raccourcis clavier :\n"
    "\n"
    "> 2 chiffres consécutifs XY en moins de 2 secondes, pour lesquels\n"
    "    X est le groupe de favoris n° 0-9 et Y la chaîne favorite n° 1-8 :\n"
    "    regarder cette chaîne (Y = 0 pour annuler la séquence XY)\n"
    "\n"
    "> F1 / F2 et pavé \"-\" / \"+\" : chaîne précédente / suivante dans la liste\n"
    "> F3 / F4 : placer Kelmor en mode toujours au-dessus / plein écran \n"
    "> F5 : Play : regarder cette chaîne\n"
    "> F6 et pavé \",\" : Stop : arrêter la lecture\n"
    "> F7 : Pause : geler la lecture de cette chaîne\n"
    "> F8 : Rec : enregistrer cette chaîne\n"
    "> F9 : photographier l'image affichée\n"
    "> F10 / F11 / F12 : baisser / monter / muet\n"
    "> pavé \"/\" / \"*\" : passer au groupe de favoris précédent / suivant");

namespace {
// "/a/b/" and "/a/b" name the same folder.
QString sansSeparateur(QString dossier)
{
    // Stops at one character, so "/" stays "/" and "///" becomes "/"; "/a/b//" becomes "/a/b".
    while (dossier.size() > 1 && dossier.endsWith(u'/'))
        dossier.chop(1);
    return dossier;
}
}  // namespace

Options::Options(Session& session, Plateforme& plateforme, EtatFenetre& fenetre, Sauvegarde& sauvegarde)
    : session_(session), plateforme_(plateforme), fenetre_(fenetre), sauvegarde_(sauvegarde)
{
}

bool Options::estOuvert() const
{
    return fenetre_.optionsOuvertes();
}

void Options::Ouvrir(int onglet, int groupe, int emplacement)
{
    // The window opens on the given tab, favorites group and slot, showing the session's current
    // values.
    OuvertureOptions o;
    o.onglet = onglet;
    o.groupe = groupe;
    o.emplacement = emplacement;
    o.valeurs = session_.parametres;
    o.chaines = session_.chaines.noms();
    o.dossierProgramme = session_.DossierProgramme;
    o.site = plateforme_.adresses.racineSite();
    o.forum = plateforme_.adresses.racineForum();
    emit ouvertureDemandee(o);
    // Records the starting values only after the open request, so that Retour_Click compares
    // against what the window was given.
    Options_Click();
}

void Options::Options_Click()
{
    fenetre_.definirOptionsOuvertes(true);
    dossierAvantOptions_ = session_.parametres.dossierEnregistrement;
    triAvantOptions_ = session_.parametres.p.SORT;
    autoAvantOptions_ = session_.parametres.p.AUTO;
}

void Options::garder(const ContenuParametres& valeurs)
{
    Parametres p = valeurs.p;
    // No program chosen: nothing to run.
    if (p.AUTP.isEmpty())
        p.AUTR = false;
    // MONO has no control: it keeps what the file said.
    p.MONO = session_.parametres.p.MONO;
    // The folder in use stays until the next start; only the stored one changes.
    session_.parametres.p = p;
    session_.parametres.dossierEnregistrement = valeurs.dossierEnregistrement;
}

bool Options::Retour_Click(const ContenuParametres& valeurs)
{
    // Computed before garder, which overwrites the session's values; "/a/b/" against "/a/b" does
    // not count as a change.
    const bool dossierChange = sansSeparateur(valeurs.dossierEnregistrement) != sansSeparateur(dossierAvantOptions_);
    const bool triChange = valeurs.p.SORT != triAvantOptions_;
    garder(valeurs);

    emit favorisRafraichis();
    // When the write fails, the window stays open and no warning is shown, but the session already
    // holds the new values.
    if (!sauvegarde_.EcrireParametres())
        return false;

    auto& d = plateforme_.dialogues;
    if (dossierChange)
        d.information(kAvertissementDossier);
    if (triChange)
        d.information(kAvertissementTri);
    // The window is marked closed before AUTO is compared, so the caller's handling of
    // demarrageAutomatiqueChange sees the options as closed.
    fenetre_.definirOptionsOuvertes(false);
    emit ferme();
    if (session_.parametres.p.AUTO != autoAvantOptions_) {
        // Updates the remembered value so that a later return with no new change does not emit the
        // signal again.
        autoAvantOptions_ = session_.parametres.p.AUTO;
        emit demarrageAutomatiqueChange();
    }
    return true;
}

void Options::Retour_Click()
{
    ContenuParametres valeurs = session_.parametres;
    // Starts from the session's values, so any field the window does not fill keeps its stored
    // value.
    emit valeursDemandees(valeurs);
    // Still open: it shows what was kept.
    if (!Retour_Click(valeurs))
        emit valeursAffichees(session_.parametres);
}

// Keeps what the window shows without writing the file or closing, and does nothing when the
// options are not open.
void Options::lireAvantFermeture()
{
    if (!estOuvert())
        return;
    ContenuParametres valeurs = session_.parametres;
    emit valeursDemandees(valeurs);
    garder(valeurs);
}

void Options::AutoSel_Click(const QString& actuel)
{
    plateforme_.dialogues.choisirFichier(
        QStringLiteral("Sélectionnez le programme à lancer automatiquement"), QDir::currentPath(),
        QStringLiteral("Programmes (*)"), Suite<QString>(this, [this, actuel](const QString& choisi) {
            // A cancelled picker returns an empty name, and the current program is sent back
            // unchanged.
            emit programmeChoisi(choisi.isEmpty() ? actuel : choisi);
        }));
}

void Options::RECpath0_Click(const QString& actuel)
{
    plateforme_.dialogues.choisirDossier(
        QStringLiteral("Sélectionner le répertoire devant accueillir les fichiers enregistrés"), actuel,
        Suite<QString>(this, [this, actuel](const QString& choisi) {
            if (choisi.isEmpty()) {
                emit dossierChoisi(actuel);
                return;
            }
            // As the folder list gives it: no final "/", the root keeping its own. File names
            // are built from the recording folder of the session, which has one.
            QString dossier = choisi;
            while (dossier.size() > 1 && dossier.endsWith(u'/'))
                dossier.chop(1);
            emit dossierChoisi(dossier);
        }));
}

void Options::FRPLtexte_Click()
{
    plateforme_.dialogues.message(kAideFreePlayer);
}

void Options::ClavierListe_Click()
{
    plateforme_.dialogues.message(kAideClavier);
}

// Starts the player in its reset role with the configured player path.
void Options::Reinitialiser_Click()
{
    // Nothing is asked or reported: a missing player passes silently.
    plateforme_.lecteurs.demarrer(RoleLecteur::Reinitialisation, session_.parametres.cheminVLC,
                                  CommandeReinitialisation());
}

void Options::AllerSite_Click()
{
    plateforme_.shell.ouvrir(plateforme_.adresses.racineSite());
}

void Options::AllerFAQ_Click()
{
    plateforme_.shell.ouvrir(plateforme_.adresses.pageAide());
}

void Options::AllerForums_Click()
{
    plateforme_.shell.ouvrir(plateforme_.adresses.racineForum());
}

void Options::MAJcfg_Click()
{
    // The window takes no input from the request to the answer; the clock ticks meanwhile.
    emit connexionAffichee(true);
    // The Suite hides the connection indicator again once the check has finished.
    VerifierListeChaines(false, session_.DossierProgramme, plateforme_.web, plateforme_.dialogues,
                         plateforme_.adresses, false, {}, Suite<>(this, [this] { emit connexionAffichee(false); }));
}

void Options::MAJexe_Click()
{
    emit connexionAffichee(true);
    VerifierVersion(false, plateforme_.web, plateforme_.dialogues, plateforme_.shell, plateforme_.adresses, 0,
                    Suite<>(this, [this] { emit connexionAffichee(false); }));
}

void Options::ListeFav_Click(int groupe, int emplacement, const QString& chaine)
{
    // Slots run from 1 to 8. A slot outside that range, or a group outside the table, is ignored
    // silently. Index 0 of each group's block holds the group name.
    if (groupe < 0 || groupe >= TableFavoris::NombreGroupes || emplacement < 1 || emplacement > 8)
        return;
    // Group g and slot e map to index g*TailleGroupe+e; for example, group 2 slot 3 is at
    // 2*TailleGroupe+3.
    session_.parametres.favoris[groupe * TableFavoris::TailleGroupe + emplacement] = chaine;
}

bool Options::ModifierFav_Click(int groupe, const QString& nom)
{
    // Returns false and changes nothing for a group outside the table or a name that
    // NomGroupeValide refuses.
    if (groupe < 0 || groupe >= TableFavoris::NombreGroupes || !NomGroupeValide(nom))
        return false;
    session_.parametres.favoris[groupe * TableFavoris::TailleGroupe] = nom;
    emit groupesRenommes();
    return true;
}

void Options::EffacerFav_Click(int groupe)
{
    // The slots are cleared only when the empty name is accepted; otherwise the group is left
    // exactly as it was.
    if (!ModifierFav_Click(groupe, QString()))
        return;
    for (int i = 1; i <= 8; ++i)
        ListeFav_Click(groupe, i, QString());
}
