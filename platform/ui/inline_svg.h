// Pictures that code composes: the address itself holds the drawing, so it can go wherever a picture's address can.
#pragma once

#include <string>
#include <string_view>

class QQmlEngine;

namespace pelmix {

// Unlike a "data:" address, it is drawn at once and never flickers in.
std::string InlineSvgUrl(std::string_view svg);
void ServeInlineSvg(QQmlEngine& engine);

}  // namespace pelmix
