#pragma once

#include <QObject>
#include <QString>

#include <functional>

class PasswortSpeicher;
class QLineEdit;
class QPushButton;

namespace Ui {
class TabPasswort;
}

// The sub-page "Paßwort ändern": a new password is taken only after the old one has
// been given, when one is set.
class PasswortSeite : public QObject
{
    Q_OBJECT

public:
    using Meldung = std::function<void(int nummer, int art, const QString& text)>;

    PasswortSeite(const Ui::TabPasswort& seite, PasswortSpeicher& speicher, Meldung meldung, QObject* parent = nullptr);

    // State at program start.
    void Einstellen();
    // The sub-page became the active one: the fields start empty.
    void Betreten();
    // Leaving "Altes Paßwort": the right password opens the new-password fields.
    void OnAltesPasswortExit();
    // "Paßwort speichern".
    void OnNeuesPasswort();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void NeueFelderFreigeben(bool an);

    PasswortSpeicher& speicher_;
    Meldung meldung_;
    QLineEdit* altes_;
    QLineEdit* neues1_;
    QLineEdit* neues2_;
    QPushButton* merken_;
};
