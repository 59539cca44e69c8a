# fish completion for orbilane(1): the flags, the chart styles, today's date
# where a date goes, and files where a path goes.

function __orbilane_today
    date +%Y-%m-%d
end

# True when the word before the cursor is one of the given flags.
function __orbilane_after
    set -l words (commandline -opc)
    contains -- $words[-1] $argv
end

# True when the word two before the cursor is --chart: the path goes here.
function __orbilane_chart_path
    set -l words (commandline -opc)
    test (count $words) -ge 2; and test "$words[-2]" = --chart
end

complete -c orbilane -f
complete -c orbilane -l print-now -d 'Print the live Hora and Sub-Hora ticker'
complete -c orbilane -l print-date -d 'Print the Hora schedule of a date'
complete -c orbilane -l social-post -d 'Print a short social-media post for now'
complete -c orbilane -l pine-script -d 'Print a TradingView Pine Script indicator'
complete -c orbilane -l print-panchang -d 'Print the Panchang of the day'
complete -c orbilane -l print-positions -d 'Print the sidereal planet positions'
complete -c orbilane -l share-card -r -F -d 'Write the share card as a PNG file'
complete -c orbilane -l chart -x -a 'north south east west' -d 'Write the chart of the day as a PNG file'
complete -c orbilane -l ics -d 'Write the Horas and periods as an iCalendar file'
complete -c orbilane -l output -r -F -d 'With --ics: the file to write'
complete -c orbilane -l ics-events -x -a 'horas periods' -d 'With --ics: only the Horas or only the periods'
complete -c orbilane -l find-location -x -d 'List the ten best matches of a place in the city atlas'
complete -c orbilane -l location -x -d 'Compute at the best match of a place in the city atlas'
complete -c orbilane -l watch -d 'Print the ticker line at every Sub-Hora change'
complete -c orbilane -l watch-json -d 'Print the ticker as JSON lines for waybar'
complete -c orbilane -l show -d "Show the running application's window, or start it"
complete -c orbilane -l json -d 'Print one JSON object instead of text'
complete -c orbilane -l precise -d 'Compute this run with the Swiss Ephemeris'
complete -c orbilane -s V -l version -d 'Print the version'
complete -c orbilane -s h -l help -d 'Print the usage text'
complete -c orbilane -n '__orbilane_after --print-date --pine-script --print-panchang --print-positions --ics' -a '(__orbilane_today)' -d 'today'
complete -c orbilane -n '__orbilane_chart_path' -F
