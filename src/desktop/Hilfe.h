#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

class QTabWidget;
class QWidget;

// Help context numbers: every page and operating control has one, and the help page
// "winquarn.html" has a section anchored by each number ("winquarn.html#137").
// The number the form declares on the control (FormularEigenschaft::HilfeKontext) or, for a
// part of a control such as a spin box's edit field, on the nearest control or page above
// it (every page declares its own); 0 where none declares one.
int HilfeKontext(const QWidget* steuerelement);

// The help page: beside the program file, else where an installation put it
// (<prefix>/share/winquarn beside <prefix>/bin, then the system's data directories).
// Where none is found, the place beside the program file, so the browser names it.
QString HilfeDateiFinden();
QUrl HilfeAdresse(const QString& datei, int kontext);

// "Hilfe" and F1 open the help page in the desktop's browser at the section of what is in
// front of the user: the control that has the focus (F1) or the page that is shown.
class Hilfe : public QObject
{
    Q_OBJECT

public:
    using Oeffnen = std::function<bool(const QUrl&)>;

    // oeffnen: how an address is opened; QDesktopServices::openUrl unless a test watches.
    Hilfe(QWidget& fenster, QTabWidget& mainPageControl, QTabWidget& parametrierung, Oeffnen oeffnen = {},
          QObject* parent = nullptr);

    void HilfeButtonClick();
    void F1();

signals:
    // No browser took the page; the user can still open the file at that path.
    void nichtGeoeffnet(const QString& pfad);

private:
    void Zeigen(int kontext);
    int SeitenKontext() const;

    QWidget& fenster_;
    QTabWidget& mainPageControl_;
    QTabWidget& parametrierung_;
    Oeffnen oeffnen_;
};
