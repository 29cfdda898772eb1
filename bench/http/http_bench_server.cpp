// Serves the same static answer to every request through HTTPServer, for the load comparison in ./run.
//   http_bench_server --port N --body FILE   serve FILE's bytes as text/html on 127.0.0.1:N
//   http_bench_server --free-port            print a port that is free now, and exit
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/net/socket.h"
#include "server/http/connection/http_server.h"

namespace {

std::string ReadWhole(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    long port = 0;
    const char* bodyPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--free-port") == 0) {
            platform::net::Socket probe;
            if (!probe.Listen("127.0.0.1", 0)) return 1;
            std::printf("%u\n", probe.LocalPort());
            return 0;
        }
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) port = std::strtol(argv[++i], nullptr, 10);
        if (std::strcmp(argv[i], "--body") == 0 && i + 1 < argc) bodyPath = argv[++i];
    }
    if (bodyPath == nullptr) {
        std::fprintf(stderr, "usage: %s --port N --body FILE | --free-port\n", argv[0]);
        return 2;
    }
    const std::string body = ReadWhole(bodyPath);
    const std::string response =
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
        body;

    server::http::HTTPServer server;
    server.ProcessRequest = [&response](const std::string&) { return response; };
    if (!server.Listen("127.0.0.1", port)) {
        std::fprintf(stderr, "cannot listen on port %ld\n", port);
        return 1;
    }
    std::printf("listening on %u\n", server.Host(0).LocalPort());
    std::fflush(stdout);
    return application.exec();
}
