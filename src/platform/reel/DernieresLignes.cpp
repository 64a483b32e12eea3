/*
 * Keeps a bounded tail of a player's error output that arrives in chunks. ajouter splits off the
 * whole lines and scans them for error text, and garder stores at most kLignes of them within
 * about kOctets bytes. A partial last line waits in enCours_ until more comes or terminer stores
 * it.
 */
#include "platform/reel/DernieresLignes.h"

#include <QByteArrayList>

bool texteErreurLecteur(QByteArrayView texte)
{
    return texte.contains("error:") || texte.contains("VLC is not supposed to be run as root");
}

void DernieresLignes::garder(QByteArrayView ligne)
{
    if (ligne.size() > kOctets)
        ligne = ligne.last(kOctets);
    lignes_.emplace_back(ligne.toByteArray());
    octets_ += ligne.size() + 1;
    // Each line counts with its newline. The newest line always stays, even past kOctets, because
    // it was already cut to kOctets.
    while (lignes_.size() > size_t(kLignes) || (octets_ > kOctets && lignes_.size() > 1)) {
        octets_ -= lignes_.front().size() + 1;
        lignes_.pop_front();
    }
}

void DernieresLignes::ajouter(QByteArrayView morceau)
{
    const qsizetype fin = morceau.lastIndexOf('\n');
    if (fin >= 0) {
        // Every whole line is looked at; only the last ones are kept, however many came.
        const QByteArray entieres = enCours_ + morceau.first(fin).toByteArray();
        enCours_.clear();
        erreur_ = erreur_ || texteErreurLecteur(entieres);
        qsizetype coupe = entieres.size();
        // Walks back over at most kLignes newlines, so only the tail is split: 1000 lines in one
        // chunk store just the last 20.
        for (int n = 0; n < kLignes && coupe >= 0; ++n)
            coupe = coupe == 0 ? -1 : entieres.lastIndexOf('\n', coupe - 1);
        QByteArrayView reste = QByteArrayView(entieres).sliced(coupe + 1);
        for (qsizetype i = reste.indexOf('\n'); i >= 0; i = reste.indexOf('\n')) {
            garder(reste.first(i));
            reste = reste.sliced(i + 1);
        }
        garder(reste);
        morceau = morceau.sliced(fin + 1);
    }
    enCours_ += morceau;
    if (enCours_.size() > kOctets) {
        // A line without end: looked at before its start goes.
        erreur_ = erreur_ || texteErreurLecteur(enCours_);
        enCours_ = enCours_.last(kOctets);
    }
}

void DernieresLignes::terminer()
{
    if (enCours_.isEmpty())
        return;
    erreur_ = erreur_ || texteErreurLecteur(enCours_);
    garder(enCours_);
    enCours_.clear();
}

QString DernieresLignes::texte() const
{
    QByteArrayList toutes(lignes_.begin(), lignes_.end());
    if (!enCours_.isEmpty())
        toutes << enCours_;
    QByteArray tout = toutes.join('\n');
    if (tout.size() > kOctets) {
        tout = tout.last(kOctets);
        // Not from the middle of a character.
        qsizetype i = 0;
        // Skips the UTF-8 continuation bytes (10xxxxxx) left at the front by the cut.
        while (i < tout.size() && (uchar(tout[i]) & 0xC0) == 0x80)
            ++i;
        tout.remove(0, i);
    }
    return QString::fromUtf8(tout).trimmed();
}

bool DernieresLignes::erreurVue() const
{
    // Also scans the unfinished line, which ajouter scans only once it overflows.
    return erreur_ || texteErreurLecteur(enCours_);
}
