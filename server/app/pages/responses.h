#pragma once

#include <string>
#include <string_view>

namespace app {

/// Complete response texts: status line, header lines, an empty line, the body byte for byte. Nothing
/// else is added (no length, date or server header).
std::string StaticImageResponse(std::string_view body);
std::string AuthenticationRequiredResponse(std::string_view body);
std::string HtmlPageResponse(std::string_view body);
std::string AppletClassResponse(std::string_view body);
std::string FrameResponse(std::string_view body);

/// The answer of the endpoints added for the page: a JSON document.
std::string JsonResponse(std::string_view body);

/// `text` with "&", "<", ">" and the double quote written as character references.
std::string HtmlEscape(std::string_view text);

/// The not-found response: the "notfound.html" template with its first "[url]" replaced by the request
/// path, escaped so that a crafted path cannot put markup into the page. Empty, meaning that nothing is
/// sent, when the template has no "[url]" (an unreadable template is passed as the empty text).
std::string NotFoundResponse(std::string templateText, std::string_view requestPath);

}  // namespace app
