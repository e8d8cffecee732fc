#include "text/KvPathHelpers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Text = std::u16string;
using View = std::u16string_view;

constexpr KvChar kSeparator = u'\\';

View viewOf(const KvString& text) { return View(text.c_str(), static_cast<std::size_t>(text.getLength())); }

KvString toKvString(const Text& text) { return KvString(text.data(), static_cast<int>(text.size())); }

// Every "\.\" becomes "\", matches taken left to right without overlapping, as replace() does.
Text removeCurrentDirectorySteps(View path)
{
  constexpr View kStep = u"\\.\\";
  Text out;
  out.reserve(path.size());
  std::size_t start = 0;
  for (std::size_t hit = path.find(kStep); hit != View::npos; hit = path.find(kStep, start)) {
    out.append(path.substr(start, hit - start));
    out.push_back(kSeparator);
    start = hit + kStep.size();
  }
  out.append(path.substr(start));
  return out;
}

std::vector<View> splitComponents(View path)
{
  std::vector<View> parts;
  std::size_t start = 0;
  for (std::size_t sep = path.find(kSeparator); sep != View::npos; sep = path.find(kSeparator, start)) {
    parts.push_back(path.substr(start, sep - start));
    start = sep + 1;
  }
  parts.push_back(path.substr(start));
  return parts;
}

}  // namespace

namespace Zel {

bool adjustPath(KvString& path, bool /*bUnused*/)
{
  Text text = removeCurrentDirectorySteps(viewOf(path));
  constexpr View kClimb = u"\\..\\";
  bool ok = true;
  for (std::size_t hit = text.find(kClimb.data(), 0, kClimb.size()); hit != Text::npos;
       hit = text.find(kClimb.data(), hit, kClimb.size())) {
    const std::size_t owner = hit == 0 ? Text::npos : text.rfind(kSeparator, hit - 1);
    if (owner == Text::npos) {
      ok = false;
      break;
    }
    // Removes "\component\.." and keeps the separator that followed the climb.
    text.erase(owner, hit + 3 - owner);
    hit = owner;
  }
  path = toKvString(text);
  return ok;
}

bool makeRelativePath(const KvString& from, const KvString& to, KvString& result, bool /*bUnused*/)
{
  if (from.isEmpty() || to.isEmpty())
    return false;
  const std::vector<View> fromParts = splitComponents(viewOf(from));
  const std::vector<View> toParts = splitComponents(viewOf(to));
  std::size_t shared = 0;
  while (shared < fromParts.size() && shared < toParts.size() && fromParts[shared] == toParts[shared])
    ++shared;
  if (shared == 0)
    return false;

  Text out;
  // One climb per directory of from below the shared part. Counting components rather than
  // separators makes "C:\a\b" and "C:\a\b\" the same directory, and ignores doubled separators.
  for (std::size_t i = shared; i < fromParts.size(); ++i) {
    if (!fromParts[i].empty())
      out.append(u"..\\");
  }
  if (out.empty())
    out.append(u".\\");
  for (std::size_t i = shared; i < toParts.size(); ++i) {
    out.append(toParts[i]);
    if (i + 1 < toParts.size())
      out.push_back(kSeparator);
  }
  if (out.back() != kSeparator)
    out.push_back(kSeparator);
  result = toKvString(out);
  return true;
}

}  // namespace Zel
