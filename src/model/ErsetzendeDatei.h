#pragma once

#include <QFile>
#include <QString>

// A file replaced in one step, as QSaveFile does: written beside its target and renamed over
// it on Uebernehmen(), so that a failed write leaves the old file whole. Unlike QSaveFile it
// does not follow every symlink: in a world-writable directory with the sticky bit (/tmp)
// another user may plant a link to a file of ours, and writing through it would overwrite
// that file. Such a link, owned neither by us nor by the directory's owner, is refused, the
// rule of the kernel's fs.protected_symlinks, held also where that setting is off. Every
// other link is followed to its target, which is replaced.
class ErsetzendeDatei : public QFile
{
public:
    explicit ErsetzendeDatei(const QString& ziel);
    ~ErsetzendeDatei() override;
    ErsetzendeDatei(const ErsetzendeDatei&) = delete;
    ErsetzendeDatei& operator=(const ErsetzendeDatei&) = delete;

    // Opens the new file for writing. False when the target may not be written: then
    // Ablehnung() says why in German for a refused link, or errno holds the cause.
    bool Oeffnen();
    // Makes the written bytes the target's, in one rename. False (errno set) when anything
    // failed; the target is then as it was.
    bool Uebernehmen();
    // Why the target was refused; empty when it was not.
    QString Ablehnung() const { return ablehnung_; }

private:
    QString ziel_;
    QString endgueltig_;
    QString neu_; // the temporary file beside the target
    QString ablehnung_;
};

// Empty when writing through the path follows no link that the rule above forbids; else
// the refusal, naming the link.
QString VerknuepfungPruefen(const QString& pfad);
