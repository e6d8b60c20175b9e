// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

// Makes screen readers see every widget of class Widget in the given role, in place of the
// role Qt infers from its Qt base class. Installed once per class, on first use.
template <class Widget, QAccessible::Role role> void PresentToScreenReadersAs()
{
    static const bool installed =
        (QAccessible::installFactory([](const QString&, QObject* object) {
             auto* widget = dynamic_cast<Widget*>(object);
             return widget ? static_cast<QAccessibleInterface*>(new QAccessibleWidget(widget, role))
                           : nullptr;
         }),
         true);
    Q_UNUSED(installed);
}
