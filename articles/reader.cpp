// Placeholder until the reader is built.
#include "articles/reader.h"

namespace morva {

void ShowArticle(Pc&, ScreenState&, const MenuState&, ReaderState&) {}

} // namespace morva
