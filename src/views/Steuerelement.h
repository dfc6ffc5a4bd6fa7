#pragma once

#include <QString>
#include <QWidget>

// Controls are found by the names they carry in the forms; a page that does not exist
// (yet) simply has none.
template <typename T> T* Steuerelement(const QWidget* seite, const QString& name)
{
    return seite ? seite->findChild<T*>(name) : nullptr;
}
