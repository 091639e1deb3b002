#pragma once
// The one bound on how deeply the arrays and objects of a stored or received JSON
// text may nest. Our own files nest a handful of levels; the parser, copies and
// destruction of a value recurse once per level, so a valid but far deeper text would
// overflow the stack. Every reader checks the bound before it parses and treats a
// deeper text as damaged.
#include <QByteArray>

namespace quillon::json {

inline constexpr int kMaximumNesting = 512;

// Whether the arrays and objects in `bytes` nest no deeper than `limit`, counting
// brackets outside strings only. One pass, no recursion, no allocation; it does not
// check that the text is JSON.
bool nestsWithin(const QByteArray& bytes, int limit = kMaximumNesting);

}  // namespace quillon::json
