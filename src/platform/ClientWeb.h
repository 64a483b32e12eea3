#pragma once
#include "platform/Suite.h"

#include <QByteArray>
#include <QString>

// The longest wait of a check that only compares (the channel list or the version at start):
// a box that takes the connection and never answers must not hold the start for long.
inline constexpr int kDelaiVerificationMs = 3000;

// Why a transfer brought no body.
enum class CauseEchecWeb {
    Aucune,           // it came whole
    AdresseInvalide,  // not an http or https address
    NomInconnu,       // the host's name is not resolved
    Refusee,          // the host refused the connection
    SansReponse,      // nothing whole within the wait
    StatutHttp,       // a status other than 2xx
    TropGrande,       // over the size cap
    Coupee,           // the connection closed before the announced length
    Autre,            // anything else the network says (in `detail`)
};

struct ReponseWeb {
    QByteArray corps;  // the whole body; empty on any failure
    CauseEchecWeb cause = CauseEchecWeb::Aucune;
    int statut = 0;    // the HTTP status, when one came
    QString detail;    // the network's own words, for Autre
    bool reussie() const { return cause == CauseEchecWeb::Aucune; }
};

// HTTP GET. The reply comes later, from the event loop: the whole body, or why there is none
// (unreachable host, non-2xx status, time-out, body over the size cap, a body shorter than its
// announced length).
class ClientWeb {
public:
    virtual ~ClientWeb() = default;
    // delaiMs: the longest wait for the whole transfer; 0 = the client's own (a download's).
    virtual void recuperer(const QString& adresse, int delaiMs, Suite<ReponseWeb> reponse) = 0;
    // The body alone: empty on any failure.
    void telecharger(const QString& adresse, int delaiMs, Suite<QByteArray> reponse)
    {
        recuperer(adresse, delaiMs, Suite<ReponseWeb>([reponse = std::move(reponse)](const ReponseWeb& r) {
            reponse(r.reussie() ? r.corps : QByteArray());
        }));
    }
};
