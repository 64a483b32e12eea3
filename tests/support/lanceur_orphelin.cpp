// Starts one player of the role given through LecteursVlc, writes its pid on the standard
// output, then runs until it is killed: tests kill it to see which players end with it.
//   lanceur_orphelin <data folder> <role> <program>
#include "platform/reel/LecteursVlc.h"
#include "platform/reel/RegistreLecteurs.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const auto role = roleDepuisNom(QString::fromLocal8Bit(argv[2]));
    if (!role)
        return 2;
    LecteursVlc lecteurs(QString::fromLocal8Bit(argv[1]));
    if (!lecteurs.demarrer(*role, QString::fromLocal8Bit(argv[3]), {"--", "x.ts"}))
        return 1;
    std::printf("%lld\n", static_cast<long long>(lecteurs.pid(*role)));
    std::fflush(stdout);
    return app.exec();
}
