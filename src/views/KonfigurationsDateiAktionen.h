#pragma once

#include "model/KonfigurationsAbbild.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class KonfigurationsAnsicht;

// The dialogs of "In Datei speichern..." and "Aus Datei lesen...". Tests put their own
// in place, so that nothing waits for a modal dialog.
class DateiDialoge
{
public:
    virtual ~DateiDialoge() = default;
    // The chosen file, empty when the user cancelled.
    virtual QString SpeichernUnter(QWidget* eltern, const QString& vorschlag) = 0;
    virtual QString Oeffnen(QWidget* eltern) = 0;
    // Why a file could not be written; the system's own text only as a detail.
    virtual void FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail) = 0;
};

// The standard dialogs with the titles, filter and default extension of the
// configuration files.
class QtDateiDialoge final : public DateiDialoge
{
public:
    QString SpeichernUnter(QWidget* eltern, const QString& vorschlag) override;
    QString Oeffnen(QWidget* eltern) override;
    void FehlerZeigen(QWidget* eltern, const QString& text, const QString& detail) override;
};

// Saving the image to a configuration file and loading one into it.
class KonfigurationsDateien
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
    ~KonfigurationsDateien();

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
    KonfigurationsAbbild& abbild_;
    KonfigurationsAnsicht& ansicht_;
    Anbindung anbindung_;
    QWidget* eltern_;
    std::unique_ptr<DateiDialoge> dialoge_;
};
