/*
 * Runs a blocking HTTP server on Boost.Asio and Beast around a single LiveMatch. A follower thread
 * polls the match every POLL_PERIOD and prints its problems. The main thread accepts connections
 * and hands each one to a detached thread running serve. serve answers "/" with the page and
 * "/events" with an endless stream of server-sent events built from LiveMatch::next.
 */
#include "replay/live_server.h"

#include "replay/live_match.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

namespace replay {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

const char *const NAME = "zanto_replay: ";
// The logs are looked at this often: a step is on the pages well within a second.
constexpr std::chrono::milliseconds POLL_PERIOD(50);
// A page that hears nothing this long is sent a comment, which finds a closed one.
constexpr std::chrono::milliseconds KEEP_ALIVE(2000);

// The events of one page: everything so far at once, then each change as it comes,
// as server-sent events, one JSON object each.
void sendEvents(tcp::socket &socket, LiveMatch &match) {
  // The headers are written by hand with no Content-Length, so the stream lasts until the
  // connection closes.
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n"
                           "Cache-Control: no-cache\r\nConnection: keep-alive\r\n\r\n";
  // This write throws on failure; serve catches it.
  asio::write(socket, asio::buffer(head));
  LiveMatch::Progress progress;
  while (true) {
    const std::string data = match.next(progress, KEEP_ALIVE);
    std::string event;
    if (data.empty()) {
      // A line starting with ':' is a comment that browsers ignore; writing it finds out whether
      // the page is still connected.
      event = ":\n\n";
    } else {
      // A line of an event's data cannot hold a line end: each line is a data line.
      std::size_t start = 0;
      // "a\nb" becomes "data: a" and "data: b". Data ending in '\n' gets a final empty data line.
      // The blank line added after the loop ends the event.
      while (start <= data.size()) {
        const std::size_t end = std::min(data.find('\n', start), data.size());
        event.append("data: ").append(data, start, end - start).append("\n");
        start = end + 1;
      }
      event += "\n";
    }
    beast::error_code error;
    // Written with an error code, so a closed page ends the loop quietly instead of throwing.
    asio::write(socket, asio::buffer(event), error);
    if (error) {
      return;
    }
  }
}

void serve(tcp::socket socket, LiveMatch &match) {
  beast::error_code error;
  // Kept across requests because a read may take bytes that belong to the next request.
  beast::flat_buffer buffer;
  while (true) {
    http::request<http::string_body> request;
    http::read(socket, buffer, request, error);
    if (error) {
      return;
    }
    const beast::string_view target = request.target();
    if (request.method() == http::verb::get && target == "/events") {
      try {
        sendEvents(socket, match);
      } catch (const boost::system::system_error &) {
      }
      // An event stream takes over the connection, so nothing is read after it.
      return;
    }
    http::response<http::string_body> response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    // Besides "/", any target that starts with "/#" gets the page too.
    if (request.method() == http::verb::get && (target == "/" || target.starts_with("/#"))) {
      response.result(http::status::ok);
      response.set(http::field::content_type, "text/html; charset=utf-8");
      response.set(http::field::cache_control, "no-cache");
      response.body() = match.page();
    } else {
      response.result(http::status::not_found);
      response.set(http::field::content_type, "text/plain");
      response.body() = "zanto_replay serves the live page at / and its events at /events\n";
    }
    response.prepare_payload();
    http::write(socket, response, error);
    // The connection is closed when either side does not keep it alive.
    if (error || !response.keep_alive()) {
      return;
    }
  }
}

} // namespace

int LiveServer::run(const ReplayOptions &options, std::ostream &out, std::ostream &err) {
  LiveMatch match(options);
  asio::io_context context;
  tcp::acceptor acceptor(context);
  beast::error_code error;
  // An address that cannot be parsed is reported by the same message as a failed bind.
  const asio::ip::address address = asio::ip::make_address(options.address, error);
  if (!error) {
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(options.port));
    acceptor.open(endpoint.protocol(), error);
    if (!error) {
      // Lets the server bind a port that a recent run still holds in TIME_WAIT.
      acceptor.set_option(asio::socket_base::reuse_address(true), error);
      acceptor.bind(endpoint, error);
    }
    if (!error) {
      acceptor.listen(asio::socket_base::max_listen_connections, error);
    }
  }
  if (error) {
    err << NAME << "cannot serve on " << options.address << " port " << options.port << ": "
        << error.message() << std::endl;
    return 1;
  }
  // Read back from the socket, so a requested port 0 shows the port the system chose.
  const unsigned short port = acceptor.local_endpoint().port();
  out << NAME << "following " << options.game_log << "; the live page is at http://"
      << options.address << ":" << port << "/" << std::endl;

  std::atomic<bool> running{true};
  std::thread follower([&] {
    while (running) {
      for (const std::string &problem : match.poll()) {
        err << NAME << problem << std::endl;
      }
      std::this_thread::sleep_for(POLL_PERIOD);
    }
  });
  // Only an accept error ends this loop; the follower is then stopped and joined, and the run
  // fails with 1.
  while (true) {
    tcp::socket socket(context);
    acceptor.accept(socket, error);
    if (error) {
      break;
    }
    // The socket is moved into the thread, which owns it until serve returns.
    std::thread([socket = std::move(socket), &match]() mutable {
      serve(std::move(socket), match);
    }).detach();
  }
  running = false;
  follower.join();
  err << NAME << "cannot accept pages any more: " << error.message() << std::endl;
  return 1;
}

} // namespace replay
