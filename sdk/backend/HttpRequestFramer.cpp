/*
 * Collects one HTTP request from pieces of whatever size the network delivers, checking syntax and
 * limits as it goes. Feed appends to a buffer, reads the head line by line, then takes the body by
 * length or by chunks; progress is kept in members, so each call resumes where the last one
 * stopped. The finished request is rebuilt with a single Content-Length, so its reader has no
 * chunks to decode. Whole and Refused are final until Next, and bytes beyond the request wait in
 * the buffer for it.
 */
#include "sdk/backend/HttpRequestFramer.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace sdk {
namespace {

// Bounds a chunk's size line, extensions included, since those bytes count towards neither the
// head nor the body limit.
constexpr std::size_t kMaxChunkLine = 1024;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Ignores case, as header names require. The casts matter because tolower is undefined for
// negative char values.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Spaces are excluded, so a header written "Host : x" is refused.
bool IsToken(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 || std::string_view("()<>@,;:\\\"/[]?={}").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// One line of `buffer` without its line end, or nothing while the line is not whole.
bool TakeLine(std::string& buffer, std::string& line, std::size_t& consumed) {
  const std::size_t end = buffer.find('\n');
  if (end == std::string::npos) return false;
  consumed = end + 1;
  line.assign(buffer, 0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  buffer.erase(0, consumed);
  return true;
}

}  // namespace

HttpRequestFramer::State HttpRequestFramer::Refuse(int status) {
  refusal_ = status;
  state_ = State::Refused;
  return state_;
}

HttpRequestFramer::State HttpRequestFramer::Feed(std::string_view bytes) {
  if (state_ != State::NeedMore) return state_;
  buffer_.append(bytes);
  if (!headDone_) {
    const State head = ReadHead();
    // NeedMore has two meanings here: the head is still incomplete, or it is done and the body
    // comes next. headDone_ tells them apart.
    if (head != State::NeedMore || !headDone_) return head;
  }
  return chunked_ ? ReadChunks() : ReadBody();
}

// `whole` is set only when a line was taken. Line ends count towards the limit, and trailers after
// a chunked body share the same count.
HttpRequestFramer::State HttpRequestFramer::HeadLine(std::string& line, bool& whole) {
  std::size_t consumed = 0;
  if (!TakeLine(buffer_, line, consumed)) {
    // A line that never ends is as much over the limit as many lines.
    if (headBytes_ + buffer_.size() > limits_.maxHeadBytes) return Refuse(431);
    return state_;
  }
  headBytes_ += consumed;
  if (headBytes_ > limits_.maxHeadBytes) return Refuse(431);
  whole = true;
  return state_;
}

HttpRequestFramer::State HttpRequestFramer::ReadHead() {
  std::string line;
  for (;;) {
    bool whole = false;
    if (HeadLine(line, whole) == State::Refused || !whole) return state_;
    if (method_.empty()) {
      // Such lines still count towards the head limit, so an endless run of them ends in 431.
      if (line.empty()) continue;  // a stray line end before the request line is allowed
      const std::size_t first = line.find(' ');
      const std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
      // Exactly two spaces are allowed: "GET  / HTTP/1.1" has three and gives 400.
      if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) return Refuse(400);
      const std::string_view method(line.data(), first);
      const std::string_view target(line.data() + first + 1, second - first - 1);
      const std::string_view version(line.data() + second + 1, line.size() - second - 1);
      if (!IsToken(method) || target.empty() || target.front() != '/' || (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return Refuse(400);
      for (char c : target)
        if (static_cast<unsigned char>(c) <= 32 || static_cast<unsigned char>(c) >= 127) return Refuse(400);
      method_ = std::string(method);
      // Only path_ loses the query: "/a?b=1" gives "/a", while head_ keeps the full target for the
      // library.
      path_ = std::string(target.substr(0, target.find('?')));
      head_ = line + "\r\n";
      continue;
    }
    if (line.empty()) break;
    if (const int refusal = HeaderLine(line)) return Refuse(refusal);
  }
  headDone_ = true;
  if (chunked_ && hasLength_) return Refuse(400);  // two framings: which one the body has is unclear
  // Refused on the announced length, before the body is collected.
  if (hasLength_ && length_ > limits_.maxBodyBytes) return Refuse(413);
  return State::NeedMore;
}

int HttpRequestFramer::HeaderLine(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) return 400;  // folded lines too
  const std::string_view name = line.substr(0, colon);
  const std::string_view value = Trim(line.substr(colon + 1));
  for (char c : value)
    if (c == '\0' || c == '\r' || c == '\n') return 400;
  if (SameText(name, "Content-Length")) {
    // Nineteen digits fit a 64-bit size, so the sum below cannot overflow there. A longer run of
    // digits is simply too large (413), while anything else is malformed (400).
    if (value.empty() || value.size() > 19 || value.find_first_not_of("0123456789") != std::string_view::npos)
      return value.size() > 19 && value.find_first_not_of("0123456789") == std::string_view::npos ? 413 : 400;
    std::size_t length = 0;
    for (char c : value) length = length * 10 + static_cast<std::size_t>(c - '0');
    // A repeated header with the same length is accepted; two different lengths would leave the
    // body's end unclear.
    if (hasLength_ && length != length_) return 400;
    hasLength_ = true;
    length_ = length;
    return 0;
  }
  if (SameText(name, "Transfer-Encoding")) {
    if (!SameText(value, "chunked")) return 501;
    if (chunked_) return 400;
    chunked_ = true;
    return 0;
  }
  // Like the two headers above, this one is not copied to head_: the framer and its caller deal
  // with it themselves.
  if (SameText(name, "Expect")) {
    if (!SameText(value, "100-continue")) return 417;
    expectsContinue_ = true;
    return 0;
  }
  head_.append(line);
  head_.append("\r\n");
  return 0;
}

HttpRequestFramer::State HttpRequestFramer::ReadBody() {
  // Takes no more than the body still lacks; the rest belongs to the next request. With a length
  // of 0 the request is whole at once.
  const std::size_t take = std::min(length_ - body_.size(), buffer_.size());
  body_.append(buffer_, 0, take);
  buffer_.erase(0, take);
  if (body_.size() < length_) return State::NeedMore;
  request_ = head_ + "Content-Length: " + std::to_string(body_.size()) + "\r\n\r\n" + body_;
  state_ = State::Whole;
  return state_;
}

// Cycles through size line, data and line end for each chunk, then the trailers. chunkLeft_ at
// npos means that a size line is due. The flags are members because the bytes may run out at any
// of these steps.
HttpRequestFramer::State HttpRequestFramer::ReadChunks() {
  std::string line;
  std::size_t consumed = 0;
  for (;;) {
    if (chunkEndPending_) {
      // A lone '\r' is not judged yet, as its '\n' may come with the next read.
      if (buffer_.empty() || (buffer_[0] == '\r' && buffer_.size() < 2)) return State::NeedMore;
      const std::size_t end = buffer_[0] == '\r' ? 2 : 1;
      if (buffer_[end - 1] != '\n') return Refuse(400);
      buffer_.erase(0, end);
      chunkEndPending_ = false;
    }
    if (inTrailers_) {
      bool whole = false;
      if (HeadLine(line, whole) == State::Refused || !whole) return state_;
      if (!line.empty()) continue;  // trailers are read and dropped
      request_ = head_ + "Content-Length: " + std::to_string(body_.size()) + "\r\n\r\n" + body_;
      state_ = State::Whole;
      return state_;
    }
    if (chunkLeft_ == std::string::npos) {
      // Without a line end the size line may still be arriving, but only up to the limit.
      if (buffer_.find('\n') == std::string::npos) return buffer_.size() > kMaxChunkLine ? Refuse(400) : State::NeedMore;
      TakeLine(buffer_, line, consumed);
      if (consumed > kMaxChunkLine) return Refuse(400);
      // Extensions after ';' are dropped: "1A;x=y" leaves "1A", which is 1 * 16 + 10 = 26 bytes.
      const std::string_view size = Trim(std::string_view(line).substr(0, line.find(';')));
      if (size.empty() || size.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) return Refuse(400);
      std::size_t value = 0;
      for (char c : size) {
        // Checked before multiplying, because a value above this bound would wrap round and could
        // pass for a small chunk.
        if (value > (std::numeric_limits<std::size_t>::max() >> 4)) return Refuse(413);
        value = value * 16 + static_cast<std::size_t>(std::isdigit(static_cast<unsigned char>(c))
                                                           ? c - '0'
                                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
      }
      // Cut off where the chunk would cross the limit, before its bytes are read.
      if (value > limits_.maxBodyBytes - body_.size()) return Refuse(413);
      // A chunk of size 0 has no data and ends the body; only trailers and an empty line follow.
      if (value == 0) {
        inTrailers_ = true;
        continue;
      }
      chunkLeft_ = value;
    }
    const std::size_t take = std::min(chunkLeft_, buffer_.size());
    // The size was checked against the room left, so body_ stays within its limit however the data
    // is split.
    body_.append(buffer_, 0, take);
    buffer_.erase(0, take);
    chunkLeft_ -= take;
    if (chunkLeft_ > 0) return State::NeedMore;
    chunkLeft_ = std::string::npos;
    chunkEndPending_ = true;
  }
}

// Starts over with the same limits. Only unread bytes survive, so a request sent early is not
// lost; the next Feed works through them.
void HttpRequestFramer::Next() {
  std::string rest = std::move(buffer_);
  *this = HttpRequestFramer(limits_);
  buffer_ = std::move(rest);
}

}  // namespace sdk
