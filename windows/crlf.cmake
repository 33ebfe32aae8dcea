# cmake -D IN=<file> -D OUT=<file> -P crlf.cmake: writes OUT as the text of IN with CR LF line
# ends, which Windows' own programs expect of a text file.
file(READ "${IN}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUT}" "${text}")
