/*
 * Reads a non-blocking descriptor each time the notifier reports it readable, handing each piece
 * to the shared DernieresLignes. At end of file or on a hard error it disables the notifier,
 * closes the descriptor, ends the lines, schedules its own deletion and calls the continuation.
 */
#include "platform/reel/LectureErreurs.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

LectureErreurs::LectureErreurs(int fd, std::shared_ptr<DernieresLignes> lignes, Suite<> finie)
    : QObject(QCoreApplication::instance()), fd_(fd), lignes_(std::move(lignes)), finie_(std::move(finie))
{
    avis_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Read, this);
    connect(avis_, &QSocketNotifier::activated, this, [this] { lire(); });
}

LectureErreurs::~LectureErreurs()
{
    delete avis_;  // before its descriptor goes
    if (fd_ >= 0)
        ::close(fd_);
}

void LectureErreurs::lire()
{
    if (fd_ < 0)
        return;
    QByteArray morceau(kMorceau, Qt::Uninitialized);
    for (int n = 0; n < kMorceauxParTour; ++n) {
        const ssize_t lu = ::read(fd_, morceau.data(), size_t(morceau.size()));
        if (lu > 0) {
            lignes_->ajouter(QByteArrayView(morceau.constData(), lu));
        } else if (lu < 0 && errno == EINTR) {
            continue;
        } else if (lu < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            // A read of 0 (end of file), or any error other than EINTR and EAGAIN, ends the
            // output.
            finir();
            return;
        }
    }
}

void LectureErreurs::finir()
{
    avis_->setEnabled(false);
    ::close(fd_);
    // -1 marks the descriptor as closed, so the destructor and later calls to lire() leave it
    // alone.
    fd_ = -1;
    lignes_->terminer();
    deleteLater();
    finie_();
}
