/*
 * Drives the media pane's file list. It lists the recording folder's files that match the videos
 * or photos pattern, keeps a selection across refreshes, and plays, opens or deletes the selected
 * file. Each entry keeps its raw name bytes beside its display name: existence checks and deletion
 * go by the bytes, while the player and the desktop get the text name. Files that a running
 * recording or time-shift writes are found through FichiersEnCours and are not deleted. Videos go
 * to VLC through Moteur when asked for, and everything else goes to the desktop shell.
 */
#include "engine/Mediatheque.h"

#include "engine/CommandesLecteur.h"
#include "engine/Moteur.h"
#include "engine/Session.h"
#include "engine/ValidationLecteur.h"
#include "platform/Plateforme.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

const QString Mediatheque::kMessageUtilise = QStringLiteral("Ce fichier est actuellement utilisé.");
const QString Mediatheque::kMessageLecteurActif =
    QStringLiteral("VLC est déjà actif. Interrompez d'abord la tâche en cours.");
const QString Mediatheque::kMessageNomIllisible = QStringLiteral(
    "Le nom de ce fichier n'est pas écrit en UTF-8 : il ne peut être ni lu ni ouvert.\n"
    "Renommez-le pour le regarder ; vous pouvez aussi l'effacer.");

QString Mediatheque::MessageSansProgramme(const QString& chemin, bool video)
{
    QString m = QStringLiteral("Aucun programme de ce bureau ne sait ouvrir ce fichier :\n") + chemin;
    if (video)
        m += QStringLiteral("\n\nPour le regarder avec VLC, cochez « Utiliser VLC pour regarder les vidéos "
                            "enregistrées » dans les options.");
    return m;
}

namespace {
QString normal(const QString& chemin)
{
    // The path is made absolute and cleaned, so that two spellings of one file compare equal in
    // enCours.
    return QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
}
}  // namespace

QStringList FichiersEnCours(const Session& s)
{
    QStringList fichiers;
    // Each path depends on the state: the manual file while recording, the scheduled file while
    // scheduled or in FinProgramme, and time-shift's file while time-shifting.
    if (enEnregistrement(s.Etat) && !s.FichierEnregistrementManuel.isEmpty())
        fichiers << normal(s.FichierEnregistrementManuel);
    if ((enProgramme(s.Etat) || s.Etat == EtatLecteur::FinProgramme) && !s.FichierEnregistre.isEmpty())
        fichiers << normal(s.FichierEnregistre);
    if (enDiffere(s.Etat))
        fichiers << normal(fichierDiffere(s.DossierEnregistrement));
    return fichiers;
}

Mediatheque::Mediatheque(Session& session, Moteur& moteur, Plateforme& plateforme, const EtatAfficher& etat)
    : session_(session), moteur_(moteur), plateforme_(plateforme), etat_(etat)
{
}

void Mediatheque::choisirOnglet(OngletAfficher onglet)
{
    const bool videos = onglet == OngletAfficher::Videos;
    motif_ = videos ? MotifVideos : MotifPhotos;
    emit TV2Affiche(tv2_, videos);
}

void Mediatheque::AfficherRefresh_Click()
{
    // While no pattern is set, a refresh does nothing.
    if (motif_.isEmpty())
        return;
    // The selected entry's raw bytes are kept so that the same file can be found again in the new
    // listing.
    const QByteArray ancien = selection_ >= 0 && selection_ < entrees_.size() ? entrees_.at(selection_).octets
                                                                               : QByteArray();
    entrees_ = listerFichiersMedias(session_.DossierEnregistrement, motif_);
    fichiers_.clear();
    int parNom = -1;
    for (const FichierMedia& f : entrees_) {
        if (!ancien.isEmpty() && f.octets == ancien)
            parNom = int(fichiers_.size());
        fichiers_ << f.nom;
    }
    // After a refresh the same file stays selected if it is still listed; otherwise the old index
    // is clamped to the new list. For example, index 5 with 3 files left gives 2, and no selection
    // (-1) gives 0.
    if (fichiers_.isEmpty())
        selection_ = -1;
    else if (parNom >= 0)
        selection_ = parNom;
    else
        selection_ = selection_ < 0 ? 0 : std::min(selection_, int(fichiers_.size()) - 1);
    afficherListe();
}

void Mediatheque::afficherListe()
{
    emit listeAffichee(fichiers_, selection_, !fichiers_.isEmpty());
}

void Mediatheque::AfficherListe_Click(int index)
{
    // An index of -1 clears the selection. An index outside the list is ignored and the previous
    // selection stays.
    if (index >= -1 && index < fichiers_.size())
        selection_ = index;
}

void Mediatheque::TV2_Click()
{
    tv2_ = !tv2_;
    emit TV2Affiche(tv2_, etat_.onglet == OngletAfficher::Videos);
}

void Mediatheque::AfficherRegarder_Click()
{
    if (selection_ < 0 || selection_ >= fichiers_.size())
        return;
    // selection_ indexes both fichiers_ and entrees_, which a refresh fills in the same order.
    const FichierMedia& f = entrees_.at(selection_);
    // Deleted or renamed behind our back: the list shows what is there now.
    if (!fichierMediaExiste(session_.DossierEnregistrement, f.octets)) {
        AfficherRefresh_Click();
        return;
    }
    // The player and the desktop take a file by its name as text: this one has none.
    if (!f.nomFidele()) {
        plateforme_.dialogues.exclamation(kMessageNomIllisible);
        return;
    }
    RegarderFichier(session_.DossierEnregistrement, f.nom);
}

void Mediatheque::RegarderFichier(const QString& dossier, const QString& fichier)
{
    const QString chemin = dossier + fichier;
    const Parametres& p = session_.parametres.p;
    // VLC plays a video only when UVLC or the TV toggle is on. Photos, and videos otherwise, go to
    // the desktop shell.
    if (etat_.onglet == OngletAfficher::Videos && (p.UVLC || tv2_)) {
        if (session_.Etat != EtatLecteur::Arret) {
            plateforme_.dialogues.information(kMessageLecteurActif);
            return;
        }
        const QStringList commande =
            CommandeFichier(session_.OptionsVLC, p, chemin, tv2_, plateforme_.adresses.lecteurBoitier);
        // The player gets no path with a line break: the user is told what is wrong with it.
        if (!cheminLocalValide(chemin)) {
            plateforme_.dialogues.exclamation(
                QStringLiteral("Le lecteur vlc ne lit pas ce fichier : son nom ou son dossier contient un "
                               "retour à la ligne ou un autre caractère de contrôle.\n")
                + chemin + QStringLiteral("\n\nRenommez-le pour le regarder."));
            return;
        }
        // Sending to the TV needs the settings page first. When writing the page fails, that
        // failure has already been signalled and nothing starts.
        if (tv2_ && !commande.isEmpty() && !moteur_.preparerDiffusion())
            return;
        // One player at a time: our own rule, as our players never join another instance.
        if (p.MONO)
            moteur_.fermerPuis({RoleLecteur::Regarder}, [this, commande] { moteur_.lancer(RoleLecteur::Fichier, commande); });
        else
            moteur_.lancer(RoleLecteur::Fichier, commande);
        return;
    }
    const QString message = MessageSansProgramme(chemin, etat_.onglet == OngletAfficher::Videos);
    // A false return is shown at once. A call of the continuation shows the same message through
    // signaler.
    if (!plateforme_.shell.ouvrirFichier(chemin, Suite<>(this, [this, message] { moteur_.signaler(message); })))
        plateforme_.dialogues.exclamation(message);
}

void Mediatheque::AfficherAutres_Click()
{
    const bool videos = etat_.onglet == OngletAfficher::Videos;
    plateforme_.dialogues.choisirFichier(
        videos ? QStringLiteral("Sélectionnez le fichier vidéo à regarder")
               : QStringLiteral("Sélectionnez le fichier photo à regarder"),
        session_.DossierEnregistrement,
        videos ? QStringLiteral("Fichiers vidéos (*.mpg *.avi *.wmv)")
               : QStringLiteral("Fichiers photos (*.jpg *.gif *.bmp *.png)"),
        Suite<QString>(this, [this](const QString& chemin) {
            if (chemin.isEmpty())
                return;
            // A player starts: not in the middle of a sequence.
            moteur_.horsSequence([this, chemin] {
                // The path is split after its last slash, so the folder keeps the trailing slash
                // that RegarderFichier appends the name to. With no slash, barre is -1 and the
                // folder is empty.
                const qsizetype barre = chemin.lastIndexOf(u'/');
                RegarderFichier(chemin.left(barre + 1), chemin.mid(barre + 1));
            });
        }));
}

void Mediatheque::photoEnCours(bool enCours)
{
    // The list is read again once a photo stops showing.
    if (!enCours)
        AfficherRefresh_Click();
}

bool Mediatheque::enCours(const FichierMedia& f) const
{
    return FichiersEnCours(session_).contains(normal(session_.DossierEnregistrement + f.nom));
}

bool Mediatheque::supprimer(const FichierMedia& f)
{
    // An entry with no raw bytes is never deleted. Deletion goes by the bytes, not by the display
    // name.
    return !f.octets.isEmpty()
           && plateforme_.disque.supprimer(cheminFichierMedia(session_.DossierEnregistrement, f.octets));
}

void Mediatheque::AfficherEffacer_Click()
{
    const int i = selection_;
    if (i < 0 || i >= fichiers_.size())
        return;
    // A file already gone needs no message: the refresh shows it.
    if (const FichierMedia& f = entrees_.at(i); enCours(f) || !supprimer(f))
        plateforme_.dialogues.exclamation(kMessageUtilise);
    AfficherRefresh_Click();
    // The refresh clamps the old index; the selection is then reset from the deleted index and the
    // new count, and shown again.
    selection_ = selectionApresSuppression(i, int(fichiers_.size()));
    afficherListe();
}

void Mediatheque::AfficherTout_Click()
{
    const QString genre =
        etat_.onglet == OngletAfficher::Videos ? QStringLiteral("vidéos") : QStringLiteral("photos");
    plateforme_.dialogues.question(QStringLiteral("Souhaitez-vous effacer tous les fichiers ") + genre
                                       + QStringLiteral(" ?"),
                                   Suite<bool>(this, [this](bool oui) {
                                       if (!oui)
                                           return;
                                       // The loop goes over the listing as last read, not over the
                                       // disk now.
                                       for (const FichierMedia& f : entrees_) {
                                           if (!enCours(f))
                                               supprimer(f);  // a file in use stays, silently
                                       }
                                       AfficherRefresh_Click();
                                   }));
}
