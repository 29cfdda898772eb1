/*
 * Table tests for app::CredentialsMatch, which decides from the request text, an optional
 * Authorization value and a scrambled configured password whether a request passes. The rows show
 * that any user name is accepted and only the text after the first colon is compared against the
 * password. They also show that the "Basic" word is optional, the password is compared
 * case-sensitively, and the header name is found regardless of letter case. When no authorization
 * value is given, the request fails even if the word appears in the URI.
 */
#include <gtest/gtest.h>

#include "server/app/auth/credentials.h"
#include "server/app/auth/password.h"

namespace {

// The header line in this request holds only "Basic x"; rows that share it still pass or fail
// according to their own authorization field.
constexpr std::string_view kRequestWithHeader = "GET /stats.html HTTP/1.0\r\nAuthorization: Basic x";

struct Row {
    const char* name;
    std::string_view requestText;
    // std::nullopt stands for a request that carries no authorization value at all.
    std::optional<std::string_view> authorization;
    std::string password;  // as configured, before scrambling
    // The expected answer from CredentialsMatch.
    bool passes;
};

class Credentials : public testing::TestWithParam<Row> {};

TEST_P(Credentials, Check) {
    const Row& row = GetParam();
    // The configured password is scrambled first, since CredentialsMatch takes the scrambled form.
    EXPECT_EQ(app::CredentialsMatch(row.requestText, row.authorization, app::ScramblePassword(row.password)),
              row.passes);
}

// Each instance is named after its row, so a failure reports, for example,
// Table/Credentials.Check/WrongPassword.
INSTANTIATE_TEST_SUITE_P(
    Table, Credentials,
    testing::Values(Row{"UserAndPassword", kRequestWithHeader, "Basic dXNlcjpzZWNyZXQ=", "secret",
                        true},                                                                         // user:secret
                    Row{"AnyUserName", kRequestWithHeader, "Basic b3RoZXI6c2VjcmV0", "secret", true},  // other:secret
                    Row{"EmptyUserName", kRequestWithHeader, "Basic OnNlY3JldA==", "secret", true},    // :secret
                    Row{"NoColonWholeTextIsPassword", kRequestWithHeader, "Basic c2VjcmV0", "secret", true},  // secret
                    Row{"ColonInPassword", kRequestWithHeader, "Basic dTpzZWM6cmV0", "sec:ret", true},  // u:sec:ret
                    Row{"NoSchemeWord", kRequestWithHeader, "dXNlcjpzZWNyZXQ=", "secret", true},
                    Row{"EmptyConfiguredPassword", kRequestWithHeader, "Basic dXNlcjo=", "", true},       // user:
                    Row{"WrongPassword", kRequestWithHeader, "Basic dXNlcjp3cm9uZw==", "secret", false},  // user:wrong
                    Row{"PasswordIsCaseSensitive", kRequestWithHeader, "Basic dXNlcjpTZWNyZXQ=", "secret", false},
                    // The text appears only in the URI: no header, no credentials.
                    Row{"TextOnlyInUri", "GET /x?Authorization:1 HTTP/1.0", std::nullopt, "secret", false},
                    // Header names are compared without regard to letter case.
                    Row{"LowerCaseHeaderName", "GET / HTTP/1.0\r\nauthorization: Basic x",
                        "Basic dXNlcjpzZWNyZXQ=", "secret", true},
                    Row{"UpperCaseHeaderName", "GET / HTTP/1.0\r\nAUTHORIZATION: Basic x",
                        "Basic dXNlcjpzZWNyZXQ=", "secret", true},
                    Row{"LowerCaseHeaderNameWrongPassword", "GET / HTTP/1.0\r\nauthorization: Basic x",
                        "Basic dXNlcjp3cm9uZw==", "secret", false}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
