#pragma once
namespace shell {

// REQUIRE PASSWORDS: the system password and whether users must log on.
void SystemPasswordScreen();

}  // namespace shell
