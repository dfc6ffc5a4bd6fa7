#include "Maskenfeld.h"

#include "Zeitfeld.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

const QString& Meldung()
{
    static const QString text =
        QStringLiteral("Ungültiger Eingabewert. Mit Esc werden die Änderungen verworfen.");
    return text;
}

// Focus that goes to another window or to a popup menu does not leave the field.
bool VonAussen(const QFocusEvent& ereignis)
{
    return ereignis.reason() == Qt::ActiveWindowFocusReason || ereignis.reason() == Qt::PopupFocusReason;
}

class MaskenPruefung : public QObject
{
public:
    explicit MaskenPruefung(QLineEdit& feld) : QObject(&feld), feld_(feld), vorher_(feld.text()) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::FocusIn:
            if (!VonAussen(*static_cast<QFocusEvent*>(ereignis)) && !meldung_)
                vorher_ = feld_.text();
            break;
        case QEvent::FocusOut:
            if (!VonAussen(*static_cast<QFocusEvent*>(ereignis)) && !Annehmbar())
                // After the focus change has ended; taking the focus back inside it confuses it.
                QTimer::singleShot(0, this, &MaskenPruefung::Ablehnen);
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape && feld_.text() != vorher_) {
                feld_.setText(vorher_);
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(objekt, ereignis);
    }

private:
    // An empty field is a time not set.
    bool Annehmbar() const { return feld_.hasAcceptableInput() || ZeitfeldLeer(feld_); }

    void Ablehnen()
    {
        if (meldung_ || Annehmbar())
            return;
        meldung_ = new QMessageBox(QMessageBox::Critical, QStringLiteral("WinQuarn"), Meldung(), QMessageBox::Ok,
                                   feld_.window());
        meldung_->setObjectName(QStringLiteral("Eingabefehler"));
        meldung_->setAttribute(Qt::WA_DeleteOnClose);
        // Back into the field, which keeps what it had before the user entered it.
        feld_.setFocus(Qt::OtherFocusReason);
        meldung_->open();
    }

    QLineEdit& feld_;
    QString vorher_;
    QPointer<QMessageBox> meldung_;
};

} // namespace

void MaskenfeldPruefen(QLineEdit& feld)
{
    feld.installEventFilter(new MaskenPruefung(feld));
}
