#!/usr/bin/env bash
# The bash completion of Azelo: option names, the words of --model, --format
# and --refraction, and zone names after --zone and --zone=; never a zone that
# Azelo refuses, nor an option already given; every option of Azelo's --help
# and no other. Arguments: the completion file, the program.
set -uo pipefail
COMPLETION=$1
PROGRAM=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion || { echo "FAIL: no bash-completion" >&2; exit 1; }
# shellcheck disable=SC1090
source "$COMPLETION"

# The candidates for the command line in $1, completed at its end.
candidates() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    # As bash splits it: '=' is a word of its own.
    read -r -a COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    # compopt works only inside a real completion; its complaint here is noise.
    _azelo Azelo "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
    [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

while IFS='|' read -r line expected; do
    got=$(candidates "$line")
    [ "$got" = "$expected" ] || fail "'$line': got '$got', expected '$expected'"
done <<'END'
Azelo --lat|--latitude= 
Azelo --latitude 3 --e|--events 
Azelo --mod|--model= 
Azelo --mo|--model= --moon 
Azelo --model c|classic 
Azelo --model=p|precise 
Azelo --format |csv json text 
Azelo --refraction=|none standard 
Azelo --zone Europe/Berl|Europe/Berlin 
Azelo --zone=Australia/Syd|Australia/Sydney 
Azelo --zone -0|
Azelo --latitude |
Azelo --latitude=3 --l|--longitude= 
Azelo --latitude 3 --events --ev|
Azelo --zone Fac|Factory 
Azelo --events --select sunrise,civil_da|sunrise,civil_dawn 
Azelo --events --select=day_|day_length 
Azelo --events --angle 4 --an|--angle= 
Azelo --pres|--pressure= 
Azelo --latitude 3 --su|--sunpath --surface= 
Azelo --chart a.png --proj|--projection= 
Azelo --projection=e|equidistant 
Azelo --hours |solar standard 
Azelo --events --dip a|auto 
Azelo --latitude 3 --sh|--shadow= 
Azelo --surface |
Azelo --tracker 180 --tr|
Azelo --no-|--no-header 
Azelo --no|--no-header --not-after= --not-before= --now 
Azelo --date tom|tomorrow 
Azelo --wait sun|sunrise sunset 
Azelo --place Ber|
Azelo --places=Spring|
Azelo --utc --ut|
END
# The options offered are those the program's help lists.
listed=$("$PROGRAM" --help | sed -nE 's/^  (-h, |    )?(--[a-z0-9-]+).*/\2/p' | sort | tr '\n' ' ')
offered=$(sed -n '/local options=(/,/)/p' "$COMPLETION" | grep -oE -- '--[a-z0-9-]+' | sort | tr '\n' ' ')
[ "$listed" = "$offered" ] || fail "options: --help lists '$listed', completion offers '$offered'"
[ "$failures" -eq 0 ] || exit 1
echo "completion checks passed"
