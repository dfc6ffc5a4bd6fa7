#pragma once

#include "model/KonfigurationsAbbild.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;
class KonfigurationsAnsicht;

// The dialogs of "In Datei speichern..." and "Aus Datei lesen...". Tests put their own
// in place, which answer at once.
class DateiDialoge
{
public:
    // The chosen file, empty when the user cancelled; it comes once the dialog has closed,
    // to kontext, and not at all once kontext is gone.
    using Antwort = std::function<void(const QString& datei)>;

    virtual ~DateiDialoge() = default;
    virtual void SpeichernUnter(QWidget* eltern, const QString& vorschlag, const QObject* kontext, Antwort antwort) = 0;
    virtual void Oeffnen(QWidget* eltern, const QObject* kontext, Antwort antwort) = 0;
    // Why a file could not be written; the system's own text only as a detail.
    virtual void FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail) = 0;
};

// The standard dialogs with the titles, filter and default extension of the
// configuration files.
class QtDateiDialoge final : public DateiDialoge
{
public:
    void SpeichernUnter(QWidget* eltern, const QString& vorschlag, const QObject* kontext, Antwort antwort) override;
    void Oeffnen(QWidget* eltern, const QObject* kontext, Antwort antwort) override;
    void FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail) override;
};

// Saving the image to a configuration file and loading one into it. A QObject so that a
// dialog still open when it goes answers nobody.
class KonfigurationsDateien : public QObject
{
public:
    struct Anbindung
    {
        // Takes the pending edits of the parameter sub-page into the image.
        std::function<void()> ParameterUebernehmen;
        std::function<void(int nummer, int art, const QString& text)> StatusMeldung;
        // True while a transfer to the device runs: the image must not change under it.
        std::function<bool()> UebertragungLaeuft;
    };

    KonfigurationsDateien(KonfigurationsAbbild& abbild, KonfigurationsAnsicht& ansicht, Anbindung anbindung,
                           QWidget* eltern);
    ~KonfigurationsDateien() override;

    void DialogeSetzen(std::unique_ptr<DateiDialoge> dialoge) { dialoge_ = std::move(dialoge); }

    void SpeichernClick();
    void OeffnenClick();
    // What a file must fit before it replaces the image: a configuration the device takes,
    // or one that also fits the device last read, because it is sent right away.
    enum class Pruefung { Datei, Anlage };
    // Loads the file into the image, keeping the charge units, and shows it. A file that
    // cannot be read whole, is no regular file or is refused by the check changes nothing:
    // its message goes to the status line.
    bool KonfigurationLaden(const QString& datei, Pruefung pruefung = Pruefung::Datei);
    // Puts a configuration read and checked before into the image and shows it.
    void Uebernehmen(const KonfigurationsAbbild::Bytes& konfiguration);

    // The name with ".qrn" added when it has no extension of its own.
    static QString MitEndung(const QString& datei);

private:
    void Speichern(const QString& datei);

    KonfigurationsAbbild& abbild_;
    KonfigurationsAnsicht& ansicht_;
    Anbindung anbindung_;
    QWidget* eltern_;
    std::unique_ptr<DateiDialoge> dialoge_;
};
