# gettext's own check of every catalogue: the PO syntax, the header and each entry. Skipped where
# msgfmt (Debian package gettext) is missing.
add_test(NAME translations.MsgfmtCheck
  COMMAND sh -c "command -v msgfmt >/dev/null || exit 77; \
for f in \"$0\"/*.po; do msgfmt --check --output-file=/dev/null \"$f\" || exit 1; done"
    ${CMAKE_SOURCE_DIR}/content/po)
set_tests_properties(translations.MsgfmtCheck PROPERTIES SKIP_RETURN_CODE 77)
