# test_glyphs_rc(OUTPUT): a resource script with the crash reporter's bitmap
# names, each a disc of a colour of its own in 32-bit premultiplied alpha (as
# the real pictures are), so that a capture shows which picture was drawn
# where. The real pictures are not linked into the box's test.
set(_test_glyphs
  "CRISEND 16 0x2060C0" "CRISAVE 16 0x208040" "CRIPRINT 16 0x806020" "CRISHOW 16 0x7030A0"
  "CRICONTINUE 16 0x20A020" "CRICANTCONTINUE 16 0xE01010" "CRIRESTART 16 0xE0A000" "CRICLOSE 16 0xB02090"
  "CRIBIG 32 0xD02020" "CRIPLWAIT 32 0x2080D0")

function(test_glyphs_rc output)
  set(rc "// Test pictures, written by TestGlyphs.cmake.\n")
  foreach(entry IN LISTS _test_glyphs)
    string(REPLACE " " ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 size)
    list(GET parts 2 colour)
    math(EXPR pixelBytes "${size} * ${size} * 4")
    # BITMAPINFOHEADER: size, width, height (rows bottom-up), planes and bit count, BI_RGB, image size, the rest 0.
    math(EXPR planesAndBits "1 + 32 * 65536" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND rc "${name} 2\nBEGIN\n  40L, ${size}L, ${size}L, ${planesAndBits}L, 0L, ${pixelBytes}L, 0L, 0L, 0L, 0L")
    math(EXPR opaque "0xFF000000 | ${colour}" OUTPUT_FORMAT HEXADECIMAL)
    # Inside a circle whose radius is half the size less a pixel: opaque; outside: clear.
    math(EXPR last "${size} - 1")
    math(EXPR r2 "(${size} - 2) * (${size} - 2)")
    foreach(y RANGE ${last})
      set(row "")
      foreach(x RANGE ${last})
        math(EXPR d2 "(2 * ${x} + 1 - ${size}) * (2 * ${x} + 1 - ${size}) + (2 * ${y} + 1 - ${size}) * (2 * ${y} + 1 - ${size})")
        if(d2 LESS_EQUAL r2)
          string(APPEND row ", ${opaque}L")
        else()
          string(APPEND row ", 0L")
        endif()
      endforeach()
      string(APPEND rc "\n ${row}")
    endforeach()
    string(APPEND rc "\nEND\n\n")
  endforeach()
  file(WRITE ${output} "${rc}")
endfunction()
