/*
 * Puts a command's prompts to the console or to a script and turns the replies into values. Each
 * getter shows its prompt through answer(), which returns one line; an empty line gives the
 * default, and text that does not fit the asked kind is thrown as KvEdOtherInput. In getInt,
 * getReal and getString a listed keyword leaves as KvEdKeyword before the text is read as a value.
 * Options and trackers are ignored. The command context hands this I/O to the command and keeps
 * objects for it by name.
 */
#include "QxConsoleUserIO.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "QxToolText.h"
#include "dict/KvRxDictionary.h"
#include "ed/KvEdException.h"
#include "rx/KvRxInitialize.h"
#include "text/KvNumberText.h"
#include "units/KvUnitsFormatterTool.h"

namespace qxtool {
namespace {

// The keywords of a prompt: words separated by spaces.
std::vector<KvString> keywordsOf(const KvString& keywords)
{
  std::vector<KvString> words;
  std::istringstream in(toUtf8(keywords));
  for (std::string word; in >> word;)
    words.push_back(fromUtf8(word));
  return words;
}

// The index of the keyword the answer names, ignoring case, or -1.
int keywordIndex(const std::vector<KvString>& words, const KvString& answer)
{
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].iCompare(answer) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

// A keyword given at a prompt for something else is reported as such.
void throwIfKeyword(const KvString& keywords, const KvString& answer)
{
  const std::vector<KvString> words = keywordsOf(keywords);
  const int index = keywordIndex(words, answer);
  // The exception carries the keyword as the list spells it, not as it was typed: with "Yes No",
  // the answer "no" gives index 1 and "No".
  if (index >= 0)
    throw KvEdKeyword(index, words[static_cast<std::size_t>(index)]);
}

// A line of standard input without its line feed; false at the end. Read a byte at a time, so that
// nothing after the answer is taken from a shared input.
bool readLine(std::string& line)
{
  line.clear();
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(0, &c, 1);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      throw systemError("standard input", errno);
    // A last line without a line feed still counts as an answer; only an end with nothing read
    // returns false. An empty line returns true, so it takes the default instead of cancelling.
    if (n == 0)
      return !line.empty();
    if (c == '\n')
      return true;
    line.push_back(c);
  }
}

}  // namespace

std::string ConsoleUserIO::answer(const KvString& prompt, const KvString& defaultText)
{
  m_prompts << toUtf8(prompt);
  if (!defaultText.isEmpty())
    m_prompts << " <" << toUtf8(defaultText) << ">";
  // readLine() reads descriptor 0 directly and flushes no stream, so the prompt is pushed out here
  // before the wait.
  m_prompts << ": " << std::flush;
  std::string line;
  // Once the script is used up, further prompts read standard input.
  if (!m_script.empty()) {
    line = m_script.front();
    m_script.pop_front();
    m_prompts << line << std::endl;
  } else if (!readLine(line)) {
    // No answer is left: cancelled, whether or not a terminal is there.
    m_prompts << "(no input left: cancelled)\n";
    throw KvEdCancel();
  }
  return line;
}

std::int32_t ConsoleUserIO::getKeyword(const KvString& prompt, const KvString& keywords, std::int32_t defaultIndex,
                                       std::int32_t)
{
  const std::vector<KvString> words = keywordsOf(keywords);
  // An index outside the list, such as -1, shows no default, yet an empty answer still returns
  // that index unchanged.
  const KvString defaultWord = defaultIndex >= 0 && static_cast<std::size_t>(defaultIndex) < words.size()
                                   ? words[static_cast<std::size_t>(defaultIndex)]
                                   : KvString();
  const KvString reply = fromUtf8(answer(prompt + u" [" + keywords + u"]", defaultWord));
  if (reply.isEmpty())
    return defaultIndex;
  const int index = keywordIndex(words, reply);
  if (index < 0)
    throw KvEdOtherInput(reply);
  return index;
}

std::int32_t ConsoleUserIO::getInt(const KvString& prompt, std::int32_t, std::int32_t defaultValue,
                                   const KvString& keywords, KvEdIntegerTracker*)
{
  KvString defaultText;
  defaultText.format(u"%d", defaultValue);
  const KvString reply = fromUtf8(answer(prompt, defaultText));
  if (reply.isEmpty())
    return defaultValue;
  throwIfKeyword(keywords, reply);
  try {
    return KvUnitsFormatterTool::toInt(reply, INT32_MIN, INT32_MAX);
  } catch (const KvError&) {
    throw KvEdOtherInput(reply);
  }
}

double ConsoleUserIO::getReal(const KvString& prompt, std::int32_t, double defaultValue, const KvString& keywords,
                              KvEdRealTracker*)
{
  const KvString reply = fromUtf8(answer(prompt, kvDToStr(defaultValue, 'g', 17, 0)));
  if (reply.isEmpty())
    return defaultValue;
  throwIfKeyword(keywords, reply);
  KvChar* pEnd = nullptr;
  const double value = kvStrToD(reply.c_str(), &pEnd);
  // The whole answer must be a number: "2.5x" stops at the x and becomes other input, as does text
  // where nothing could be read.
  if (pEnd == reply.c_str() || *pEnd != 0)
    throw KvEdOtherInput(reply);
  return value;
}

KvString ConsoleUserIO::getString(const KvString& prompt, std::int32_t, const KvString& defaultValue,
                                  const KvString& keywords, KvEdStringTracker*)
{
  KvString reply = fromUtf8(answer(prompt, defaultValue));
  if (reply.isEmpty())
    return defaultValue;
  throwIfKeyword(keywords, reply);
  return reply;
}

// Only a reference to io is kept, so io must outlive the context.
ConsoleCommandContext::ConsoleCommandContext(ConsoleUserIO& io) : m_io(io), m_data(kvrxCreateRxDictionary()) {}

void ConsoleCommandContext::setArbitraryData(const KvString& key, KvRxObject* pData)
{
  // A null object deletes the entry instead of storing a null.
  if (pData == nullptr)
    m_data->remove(key);
  else
    m_data->setAt(key, pData);
}

KvRxObjectPtr ConsoleCommandContext::arbitraryData(const KvString& key) const { return m_data->getAt(key); }

}  // namespace qxtool
