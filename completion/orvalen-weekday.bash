# bash completion for orvalen-weekday                      -*- shell-script -*-
# shellcheck shell=bash

_orvalen_weekday()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --lang)
            mapfile -t COMPREPLY < <(compgen -W 'en bg' -- "$cur")
            return
            ;;
        --reform)
            # The names orvalen-weekday lists when it meets an unknown one
            # (test_completion holds the two together). A reform of one's
            # own, LAST/FIRST, is taken too; no day of it is worth a guess.
            mapfile -t COMPREPLY < <(compgen -W 'gregorian julian 1582 1752 1916 1918' -- "$cur")
            return
            ;;
        -h | --help | --version)
            return
            ;;
    esac
    $split && return

    # After "--" only date fields follow, and -1 is a year, not an option.
    local i
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -- ]] && return
    done
    if [[ $cur == -* && $cur != -[0-9\$xX]* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--lang --reform -h --help --version --' -- "$cur")
    fi
} &&
    complete -F _orvalen_weekday orvalen-weekday

# ex: filetype=sh
