-- Reports on visits: the regular patient 100 has one on each of his last 100 visits, and one patient in twenty has
-- one on his first visit and one on his last. Each is the starter clinical report, written as the editor would have merged it.
execute block as
declare informe integer;
begin
    for select v.visregistre, v.pacregistre, v.prfregistre, v.visdata, p.pacnomcomplert, p.pachistorian,
               f.prfnom || ' ' || f.prfcognoms professional, f.modregistre
        from (select visregistre from (select first 100 visregistre from visites where pacregistre = 100
                                       order by visdata desc, visregistre desc) r
              union select min(visregistre) from visites where pacregistre <> 100 and mod(pacregistre, 20) = 3
                    group by pacregistre
              union select max(visregistre) from visites where pacregistre <> 100 and mod(pacregistre, 20) = 3
                    group by pacregistre) k
        join visites v on v.visregistre = k.visregistre
        join s_pacients p on p.pacregistre = v.pacregistre
        join s_professionals f on f.prfregistre = v.prfregistre
        as cursor v
    do begin
        informe = gen_id(inf_comptador, 1);
        insert into informes (infregistre, inftipodocumento, inftitulo, infdata, visregistre, prfregistre, pacregistre,
                              modregistre, plantilla, infestado, infusrmodificacion, infusrdatamod, informe)
        values (:informe, 1, 'Informe clínico', :v.visdata, :v.visregistre, :v.prfregistre, :v.pacregistre,
                :v.modregistre, 1, '1', 0, :v.visdata,
                '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss ;}}\paperw11906\paperh16838\margl1134\margr1134'
                || '\margt1134\margb1134\headery567\footery567{\header\pard\qr{\b Cl\''ednica Dental}\par}'
                || '{\footer\pard\qc {\chpgn}\par}\pard\qc{\b\fs32 Informe cl\''ednico}\par\pard\par'
                || '\pard Paciente: {\b ' || :v.pacnomcomplert || '}\par\pard N\''ba de historia: ' || :v.pachistorian
                || '\par\pard Fecha de la visita: ' || lpad(extract(day from :v.visdata), 2, '0') || '/'
                || lpad(extract(month from :v.visdata), 2, '0') || '/' || extract(year from :v.visdata)
                || '\par\pard\par\pard{\b Exploraci\''f3n y observaciones}\par\pard Revisi\''f3n sin hallazgos. '
                || 'Buena higiene oral.\par\pard\par\pard\qr ' || :v.professional || '\par}');
    end
end;
