#include "articles/article_directory.h"

namespace morva {

// Each article begins where the one before it ends; the last ends at 50,993.
const std::array<ArticleEntry, kArticleCount> kArticleDirectory{{
    {0, 581, 0},       {581, 1276, 17},   {1857, 2192, 15},  {4049, 1584, 27},  {5633, 1887, 14},
    {7520, 470, 0},    {7990, 5661, 107}, {13651, 2853, 47}, {16504, 2689, 40}, {19193, 3250, 51},
    {22443, 3875, 74}, {26318, 1245, 5},  {27563, 1229, 0},  {28792, 555, 0},   {29347, 922, 0},
    {30269, 1543, 0},  {31812, 2272, 23}, {34084, 3621, 33}, {37705, 4625, 47}, {42330, 6750, 131},
    {49080, 937, 0},   {50017, 976, 2},
}};

std::optional<ArticleEntry> ArticleEntryAt(std::int32_t directoryOffset) {
    if (directoryOffset < 0 || directoryOffset % kArticleEntryBytes != 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(directoryOffset) / kArticleEntryBytes;
    if (index >= kArticleCount) return std::nullopt;
    return kArticleDirectory[index];
}

} // namespace morva
