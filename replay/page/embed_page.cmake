# Builds the replay page's template source from its files: the style sheet and
# the script are laid inline where the page links them, and the page is cut at
# the data script into the text before the match's data and the text after it,
# so that a written page stays one self-contained file.
# Run as: cmake -D PAGE_DIR=... -D OUTPUT=... -P embed_page.cmake
file(READ ${PAGE_DIR}/replay_page.html page)
file(READ ${PAGE_DIR}/replay_page.css style)
file(READ ${PAGE_DIR}/replay_page.js script)

foreach(closing "</style" "</script")
  string(FIND "${style}${script}" "${closing}" found)
  if(NOT found EQUAL -1)
    message(FATAL_ERROR "the page's style or script holds ${closing}, which would end it early")
  endif()
endforeach()

function(replace_once text from to out)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "replay_page.html lacks ${from}")
  endif()
  string(REPLACE "${from}" "${to}" replaced "${text}")
  set(${out} "${replaced}" PARENT_SCOPE)
endfunction()

replace_once("${page}" "<link rel=\"stylesheet\" href=\"replay_page.css\">\n"
             "<style>\n${style}</style>\n" page)
replace_once("${page}" "<script src=\"replay_page.js\"></script>\n"
             "<script>\n${script}</script>\n" page)
set(data_tag "<script src=\"match_data.js\"></script>\n")
string(FIND "${page}" "${data_tag}" data_at)
if(data_at EQUAL -1)
  message(FATAL_ERROR "replay_page.html lacks ${data_tag}")
endif()
string(SUBSTRING "${page}" 0 ${data_at} before)
string(LENGTH "${data_tag}" tag_length)
math(EXPR after_at "${data_at} + ${tag_length}")
string(SUBSTRING "${page}" ${after_at} -1 after)
set(before "${before}<script>\nconst MATCH = ")
set(after ";\n</script>\n${after}")

# Each text as an array of bytes: no escaping to get wrong, no limit on a literal's length.
function(byte_array name text out)
  file(WRITE ${OUTPUT}.part "${text}")
  file(READ ${OUTPUT}.part hex HEX)
  file(REMOVE ${OUTPUT}.part)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n" bytes "${bytes}")
  set(${out} "const char ${name}[] = {\n${bytes}'\\0'};\n" PARENT_SCOPE)
endfunction()

byte_array(BEFORE "${before}" before_bytes)
byte_array(AFTER "${after}" after_bytes)
file(WRITE ${OUTPUT}.new
  "// Generated from replay/page/ by embed_page.cmake: edit the page's files, not this.\n"
  "#include \"replay/replay_page_template.h\"\n\n"
  "namespace replay {\n\nnamespace {\n\n${before_bytes}\n${after_bytes}\n} // namespace\n\n"
  "const char *const ReplayPageTemplate::BEFORE_DATA = BEFORE;\n"
  "const char *const ReplayPageTemplate::AFTER_DATA = AFTER;\n\n} // namespace replay\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
