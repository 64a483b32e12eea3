/*
 * Watches a recording's file on each clock tick and turns a failed check into the French message
 * shown to the user. commencer arms the watch with the file and the start time. verifier is then
 * called on every tick with whether the player still runs and the file's current size, and answers
 * a Verdict. A failed verdict clears the file, so later calls answer Normal until commencer runs
 * again. The message builders join RaisonEchecEnregistrement (what went wrong) and
 * CauseEchecLecteur (what the player said) into whole sentences.
 */
#include "engine/SurveillanceEnregistreur.h"

void SurveillanceEnregistreur::commencer(const QString& fichier, const QDateTime& maintenant)
{
    fichier_ = fichier;
    // -1 lets any first size of 0 or more count as growth, while a file still reported absent (-1)
    // does not.
    taille_ = -1;
    croissance_ = maintenant;
    vu_ = maintenant;
}

SurveillanceEnregistreur::Verdict SurveillanceEnregistreur::verifier(bool lecteurEnCours, std::int64_t taille,
                                                                     const QDateTime& maintenant)
{
    // With no file being watched, nothing is checked and no state changes.
    if (!active())
        return Verdict::Normal;
    if (!lecteurEnCours) {
        arreter();
        return Verdict::LecteurArrete;
    }
    // The gap is taken before vu_ moves on, so it measures the time since the previous look.
    const qint64 ecart = vu_.secsTo(maintenant);
    vu_ = maintenant;
    // Only a strictly larger size counts as growth: a file of equal or smaller size leaves
    // croissance_ where it was.
    if (taille > taille_) {
        taille_ = taille;
        croissance_ = maintenant;
        return Verdict::Normal;
    }
    // A gap of more than 30 s, or a clock that went backwards, restarts the delay. For example,
    // looks at 0, 10 and 50 give a gap of 40 at 50, so croissance_ becomes 50 and no failure can
    // come before 110.
    if (ecart > kEcartMaximal || ecart < 0) {
        croissance_ = maintenant;
        return Verdict::Normal;
    }
    // Example: the file last grew at 100 and looks come every 10 s. At 150, 50 < 60 keeps it
    // Normal; at 160, 60 is not below 60, so the watch stops with FichierFige.
    if (croissance_.secsTo(maintenant) < kSecondesSansCroissance)
        return Verdict::Normal;
    arreter();
    return Verdict::FichierFige;
}

QString RaisonEchecEnregistrement(SurveillanceEnregistreur::Verdict verdict)
{
    switch (verdict) {
    case SurveillanceEnregistreur::Verdict::LecteurArrete:
        return QStringLiteral("le lecteur vlc s'est fermé.");
    case SurveillanceEnregistreur::Verdict::FichierFige:
        return QStringLiteral("le fichier ne grossit plus depuis une minute\n"
                              "(la chaîne n'est plus reçue ou le disque est plein).");
    case SurveillanceEnregistreur::Verdict::Normal:
        break;
    }
    // Normal has no reason, so it gives an empty string.
    return {};
}

QString MessageEchecDiffere(const QString& chaine, const QString& fichier, SurveillanceEnregistreur::Verdict verdict)
{
    return QStringLiteral("Le time shifting de ") + chaine + QStringLiteral(" a été arrêté : ")
           + RaisonEchecEnregistrement(verdict) + QStringLiteral("\n\nLe tampon du différé n'est plus écrit :\n")
           + fichier;
}

QString CauseEchecLecteur(const QString& raison)
{
    // A reason made only of blanks counts as the player saying nothing, and adds no text.
    const QString r = raison.trimmed();
    if (r.isEmpty())
        return {};
    if (r.contains(QStringLiteral("not supposed to be run as root")))
        return QStringLiteral("\n\nvlc refuse de fonctionner avec les droits d'administrateur (root) :\n"
                              "lancez Kelmor depuis un compte d'utilisateur ordinaire.");
    return QStringLiteral("\n\nvlc a indiqué :\n") + r;
}

QString MessageEchecEnregistrement(bool programme, const QString& chaine, const QString& fichier, std::int64_t taille,
                                   SurveillanceEnregistreur::Verdict verdict, const QString& raison)
{
    const QString debut = programme ? QStringLiteral("L'enregistrement programmé de ") : QStringLiteral("L'enregistrement de ");
    // A size of 0 or less covers both an absent file (-1) and an empty one: the message then says
    // the recording never began and names no file.
    if (taille <= 0)
        return debut + chaine + QStringLiteral(" n'a pas pu commencer : ") + RaisonEchecEnregistrement(verdict)
               + CauseEchecLecteur(raison);
    const QString texte = programme ? QStringLiteral(" s'est interrompu avant sa fin : ")
                                    : QStringLiteral(" s'est interrompu : ");
    return debut + chaine + texte + RaisonEchecEnregistrement(verdict)
           + QStringLiteral("\n\nLe fichier suivant est incomplet :\n") + fichier + CauseEchecLecteur(raison);
}

QString MessageEchecRegarder(const QString& chaine, const QString& raison)
{
    return QStringLiteral("La chaîne ") + chaine
           + QStringLiteral(" ne peut pas être regardée : le lecteur vlc s'est arrêté dès son lancement.")
           + CauseEchecLecteur(raison);
}

QString MessageEchecDemarrageDiffere(const QString& chaine, const QString& raison)
{
    return QStringLiteral("Le time shifting de ") + chaine
           + QStringLiteral(" n'a pas pu démarrer : le lecteur vlc s'est arrêté dès son lancement.")
           + CauseEchecLecteur(raison);
}
