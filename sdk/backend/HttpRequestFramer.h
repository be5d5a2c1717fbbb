#pragma once
// Where one HTTP/1.1 request ends, read before anything else sees it: the request line and headers
// up to a size limit, then the body by Content-Length or in chunks, up to the body limit. A request
// over a limit is refused as soon as the limit is crossed (a declared length at once), never read
// whole. A whole request comes out in one framing only, with a Content-Length, for the HTTP
// library to parse; bytes after it (the next request) stay for the next one.
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

struct HttpFramingLimits {
  std::size_t maxHeadBytes = 16u << 10;  // request line, headers and chunk trailers
  std::size_t maxBodyBytes = 4u << 20;
};

class HttpRequestFramer {
 public:
  enum class State { NeedMore, Whole, Refused };

  explicit HttpRequestFramer(HttpFramingLimits limits = {}) : limits_(limits) {}

  // Takes more bytes of the connection.
  State Feed(std::string_view bytes);
  State Current() const { return state_; }
  // What a refused request is answered: 400 malformed, 413 body over the limit, 431 head over the
  // limit, 417 an expectation other than 100-continue, 501 a transfer coding other than chunked.
  int Refusal() const { return refusal_; }
  // True once a head is whole that asks to be told to go on before it sends its body.
  bool ExpectsContinue() const { return expectsContinue_ && state_ == State::NeedMore && headDone_; }
  // True once any byte of a request has come (an idle connection has none).
  bool Started() const { return !buffer_.empty() || headDone_; }
  // The whole request, framed by Content-Length.
  const std::string& Request() const { return request_; }
  // The request's method and path, once its head is whole.
  const std::string& Method() const { return method_; }
  const std::string& Path() const { return path_; }
  // Forgets the request taken; the bytes after it start the next one.
  void Next();

 private:
  State Refuse(int status);
  // The next line of the head or of the trailers, counted against the head limit; `whole` is false
  // while it has not all come.
  State HeadLine(std::string& line, bool& whole);
  State ReadHead();
  State ReadBody();
  State ReadChunks();
  // 0, or the status that refuses the request.
  int HeaderLine(std::string_view line);

  HttpFramingLimits limits_;
  State state_ = State::NeedMore;
  int refusal_ = 0;
  std::string buffer_;  // bytes not yet framed
  std::string head_;  // the request line and the headers kept, each with its CRLF
  std::string request_;
  std::string method_;
  std::string path_;
  bool headDone_ = false;
  bool chunked_ = false;
  bool expectsContinue_ = false;
  bool hasLength_ = false;
  std::size_t length_ = 0;
  std::size_t headBytes_ = 0;
  std::string body_;
  // Chunks: the size of the one being read (npos: its size line comes next), trailers once the last came.
  std::size_t chunkLeft_ = std::string::npos;
  bool inTrailers_ = false;
  bool chunkEndPending_ = false;  // the CRLF after a chunk's data
};

}  // namespace sdk
