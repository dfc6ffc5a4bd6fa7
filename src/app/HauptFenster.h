#pragma once

#include <QMainWindow>
#include <QStringList>

// The program's only working window: owns the link, the image, every page and the
// state shared between them, and wires the subsystems together.
class THauptFenster : public QMainWindow
{
    Q_OBJECT
public:
    explicit THauptFenster(QWidget* parent = nullptr);
    ~THauptFenster() override;

    // Start-up after construction: command line, settings file, port, first read.
    void OnCreate(const QStringList& argumente);

public slots:
    // Brings this instance to the front (a second start of the program asked for it).
    void FensterHervorholen();
};
