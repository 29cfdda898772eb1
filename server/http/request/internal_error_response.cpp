/*
 * Supplies the fixed HTTP/1.0 500 answer, with a small HTML body, that stands in for a failed
 * handler's response.
 */
#include "server/http/request/internal_error_response.h"

namespace server::http {

const std::string& InternalErrorResponse() {
    // Built once on the first call; the returned reference stays valid until the program ends.
    static const std::string response =
        "HTTP/1.0 500 Internal Server Error\r\n"
        "Server: Corvane HTTP server object\r\n"
        "Content-Type: text/html\r\n"
        "\r\n"
        "<html>\r\n"
        " <head><title>500 Internal server error</title></head>\r\n"
        " <body>\r\n"
        "  <p align=center><h1>Internal server error</h1><br>\r\n"
        "   There was an error trying to process this request.\r\n"
        "  </p>\r\n"
        " </body>\r\n"
        "</html>";
    return response;
}

}  // namespace server::http
