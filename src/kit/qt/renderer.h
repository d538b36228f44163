// Paints a display list with QPainter: the one renderer behind the windows
// and the PNG hardcopy.
#pragma once

#include <cstddef>

#include <QColor>
#include <QPainter>
#include <QSize>

#include "kit/display_list.h"

namespace kit::qt {

QColor to_qcolor(std::int32_t packed);

// Paints `list` onto a surface of `size` pixels, background first.
void paint_display_list(QPainter& painter, const DisplayList& list, QSize size);
// The background and the commands before `last`.
void paint_display_list(QPainter& painter, const DisplayList& list, QSize size, std::size_t last);
// Paints commands [first, last) of `list` over what the surface shows.
void paint_commands(QPainter& painter, const DisplayList& list, QSize size, std::size_t first, std::size_t last);

}  // namespace kit::qt
