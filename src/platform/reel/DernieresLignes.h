#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <deque>

// The end of a player's error output, bounded whatever it writes: a long recording's
// chatter never grows it. It also remembers whether any line was an error.
class DernieresLignes {
public:
    static constexpr int kLignes = 20;
    static constexpr qsizetype kOctets = 4096;

    void ajouter(QByteArrayView morceau);
    // The output is over: an unfinished last line counts as one.
    void terminer();
    // The last lines, trimmed; "" when nothing was written.
    QString texte() const;
    bool erreurVue() const;

private:
    void garder(QByteArrayView ligne);

    std::deque<QByteArray> lignes_;
    qsizetype octets_ = 0;
    QByteArray enCours_;  // the line not finished yet, at most kOctets
    bool erreur_ = false;
};

// How VLC says that something failed: its log lines ("[00005612d8b3c0a0] main libvlc error:
// …") and its refusal to run as root.
bool texteErreurLecteur(QByteArrayView texte);
