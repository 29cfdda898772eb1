/*
 * Assembles raw HTTP/1.0 responses as single strings. Each public function picks a status line and
 * its header lines and hands them to one builder, which joins them with the body. The not-found
 * response first fills its template with the escaped request path.
 */
#include "server/app/pages/responses.h"

#include <initializer_list>

#include "server/app/pages/template_replace.h"

namespace app {

namespace {

// Layout: the status line and each header on its own CR LF terminated line, a blank line, then the
// body unchanged. For example, one header gives "status\r\nheader\r\n\r\nbody".
std::string Response(std::string_view statusLine, std::initializer_list<std::string_view> headers,
                     std::string_view body) {
    std::string text(statusLine);
    text += "\r\n";
    for (std::string_view header : headers) {
        text += header;
        text += "\r\n";
    }
    text += "\r\n";
    text += body;
    return text;
}

constexpr std::string_view kOk = "HTTP/1.0 200 OK";

}  // namespace

std::string StaticImageResponse(std::string_view body) {
    return Response(kOk, {"Content-Type: image/gif"}, body);
}

std::string AuthenticationRequiredResponse(std::string_view body) {
    return Response("HTTP/1.0 401 Authorization Required",
                    {"Content-Type: text/html", "WWW-Authenticate: Basic realm=\"Security\""}, body);
}

std::string HtmlPageResponse(std::string_view body) {
    return Response(kOk, {"Content-Type: text/html"}, body);
}

std::string AppletClassResponse(std::string_view body) {
    return Response(kOk, {"Content-Type: application/octet-stream"}, body);
}

std::string FrameResponse(std::string_view body) {
    return Response(kOk, {"Content-Type: image/jpeg"}, body);
}

std::string JsonResponse(std::string_view body) {
    return Response(kOk, {"Content-Type: application/json"}, body);
}

std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    // Reserving the input size covers the common case where nothing needs escaping; each escaped
    // character makes the string grow past that.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string NotFoundResponse(std::string templateText, std::string_view requestPath) {
    // Only the first "[url]" is filled; any later ones stay as literal text in the page.
    if (!ReplaceFirst(templateText, "[url]", HtmlEscape(requestPath))) return {};
    return Response("HTTP/1.0 404 Not Found", {"Content-Type: text/html"}, templateText);
}

}  // namespace app
